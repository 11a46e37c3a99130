package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

/**
 * Decodes a few short-message parameters through getMtpMapDecode and prints, for each, the
 * result and the text; then shows through MapDecoder.view what was decoded of an updateLocation
 * and why a parameter was rejected. Usage: java -Dmapdecode.library=PATH -cp ... MapDecodeDemo
 */
public final class MapDecodeDemo {

    private static final class Sample {
        final String name;
        final int componentType;
        final int opcode;
        final int version;
        final String hex;

        Sample(String name, int componentType, int opcode, int version, String hex) {
            this.name = name;
            this.componentType = componentType;
            this.opcode = opcode;
            this.version = version;
            this.hex = hex;
        }
    }

    private static final Sample[] SAMPLES = {
        new Sample("SendRoutingInfoForSM request", getMtpMapDecode.INVOKE, 45, 3,
                "30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00"),
        new Sample("SendRoutingInfoForSM result", getMtpMapDecode.RETURN_RESULT_LAST, 45, 3,
                "30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00 00 07"
                + " A6 05 81 03 91 78 56"),
        new Sample("MO-ForwardSM (SMS-SUBMIT)", getMtpMapDecode.INVOKE, 46, 3,
                "30 1C 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0C 11 05 04 91 21 43 00 00 A7 02 C8 34"),
        new Sample("MT-ForwardSM (SMS-DELIVER)", getMtpMapDecode.INVOKE, 44, 3,
                "30 29 80 08 62 02 11 32 54 76 98 F0 84 05 91 78 56 34 12 04 16 04 07 91 21 43 65 F7 00 00"
                + " 52 60 10 21 03 54 00 05 C8 32 9B FD 06"),
        new Sample("ReportSM-DeliveryStatus request (v2)", getMtpMapDecode.INVOKE, 47, 2,
                "30 14 04 05 91 21 43 65 F7 04 05 91 67 45 23 F1 0A 01 01 85 01 06"),
        new Sample("AlertServiceCentre with msisdn only (fails)", getMtpMapDecode.INVOKE, 64, 2,
                "30 07 04 05 91 21 43 65 F7"),
    };

    public static void main(String[] args) {
        getMtpMapDecode.load();
        getMtpMapDecode decoder = new getMtpMapDecode();
        byte[] out = new byte[getMtpMapDecode.OUTPUT_SIZE];
        for (Sample s : SAMPLES) {
            out[0] = 0;  // so that a call that writes nothing shows as an empty text
            byte result = decoder.decode(octets(s.hex), s.componentType, s.opcode, s.version, 0, 0, out);
            System.out.println(s.name + ":");
            System.out.println("  result " + result + ", text: " + printable(getMtpMapDecode.text(out)));
        }

        System.out.println();
        System.out.println("MapDecoder.view: what was decoded, for every operation");
        view("updateLocation invoke (v3)", getMtpMapDecode.INVOKE, 2, UPDATE_LOCATION);
        view("SendRoutingInfoForSM result, 0xA2 where the routing information must stand",
                getMtpMapDecode.RETURN_RESULT_LAST, 45, SRI_SM_RES_REJECTED);
    }

    private static final String UPDATE_LOCATION =
            "30 19 04 05 11 11 21 22 22 81 04 91 22 22 F8 04 04 91 22 22 F9 A6 04 85 02 03 80";
    private static final String SRI_SM_RES_REJECTED = "30 0E 04 08 62 02 11 32 54 76 98 F0 A2 02 81 00";

    private static void view(String name, int componentType, int opcode, String hex) {
        MapDecoder.View v = MapDecoder.view(componentType, opcode, 3, octets(hex));
        System.out.println(name + ":");
        System.out.println("  result " + v.result() + ", status " + v.status() + ", error " + v.error()
                + ", text: " + printable(v.text()));
        System.out.println("  json: " + v.json());
    }

    private static byte[] octets(String hex) {
        String t = hex.replace(" ", "");
        byte[] b = new byte[t.length() / 2];
        for (int i = 0; i < b.length; i++) {
            b[i] = (byte) Integer.parseInt(t.substring(2 * i, 2 * i + 2), 16);
        }
        return b;
    }

    /** Raw octets outside printable ASCII as \xNN, a backslash as \\. */
    private static String printable(String s) {
        StringBuilder b = new StringBuilder();
        for (char c : s.toCharArray()) {
            if (c == '\\') {
                b.append("\\\\");
            } else if (c >= 0x20 && c < 0x7F) {
                b.append(c);
            } else {
                b.append(String.format("\\x%02X", (int) c));
            }
        }
        return b.toString();
    }

    private MapDecodeDemo() {
    }
}
