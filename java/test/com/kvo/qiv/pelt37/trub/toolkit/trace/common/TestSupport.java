package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** A small test runner and the helpers that the JNI tests share. */
final class TestSupport {

    interface Body {
        void run() throws Exception;
    }

    /** Thrown by the checks; carries the message of the first difference. */
    static final class Failure extends RuntimeException {
        private static final long serialVersionUID = 1L;

        Failure(String message) {
            super(message);
        }
    }

    private final List<String> failures = new ArrayList<>();
    private int passed;

    /** Runs one named test; any throwable fails it. */
    void test(String name, Body body) {
        try {
            body.run();
            passed++;
        } catch (Throwable t) {
            String message = t instanceof Failure ? t.getMessage() : t.toString();
            failures.add(name + ": " + message);
            System.out.println("FAIL " + name + ": " + message);
        }
    }

    /** Prints the closing line and returns the process exit status. */
    int finish() {
        System.out.println(passed + " passed, " + failures.size() + " failed");
        return failures.isEmpty() ? 0 : 1;
    }

    // ---- the library ----------------------------------------------------------------------

    static final getMtpMapDecode LIB = new getMtpMapDecode();
    static final int SIZE = getMtpMapDecode.OUTPUT_SIZE;
    static final int INVOKE = getMtpMapDecode.INVOKE;
    static final int RESULT = getMtpMapDecode.RETURN_RESULT_LAST;
    static final int RESULT_NOT_LAST = getMtpMapDecode.RETURN_RESULT_NOT_LAST;
    static final byte GARBAGE = 0x5A;

    /** One call of In_Decode: its arguments, except out. */
    static final class Call {
        final String name;
        final byte[] param;
        final int componentType;
        final int opcode;
        final int version;
        final int length;
        final int direction;
        final int context;

        Call(String name, byte[] param, int componentType, int opcode, int version, int length, int direction,
             int context) {
            this.name = name;
            this.param = param;
            this.componentType = componentType;
            this.opcode = opcode;
            this.version = version;
            this.length = length;
            this.direction = direction;
            this.context = context;
        }

        /** A call over the whole parameter, version 3, direction and context 0. */
        Call(String name, int componentType, int opcode, String hex) {
            this(name, hex(hex), componentType, opcode, 3, hex(hex).length, 0, 0);
        }

        Call withVersion(int v) {
            return new Call(name, param, componentType, opcode, v, length, direction, context);
        }

        Call withHints(int dir, int ctx) {
            return new Call(name, param, componentType, opcode, version, length, dir, ctx);
        }

        /** Runs the call into a fresh out array filled with garbage; returns result and out. */
        Outcome run() {
            byte[] out = garbage(SIZE);
            byte result = LIB.In_Decode(param, componentType, opcode, version, length, direction, context, out);
            return new Outcome(result, out);
        }
    }

    static final class Outcome {
        final byte result;
        final byte[] out;

        Outcome(byte result, byte[] out) {
            this.result = result;
            this.out = out;
        }

        String text() {
            return getMtpMapDecode.text(out);
        }
    }

    // ---- parameters -----------------------------------------------------------------------

    /** SendRoutingInfoForSM argument: msisdn 1234567, SC 87654321, teleservice 0x21, GPRS support. */
    static final String SRI_SM_ARG = "30 16 80 05 91 21 43 65 F7 81 01 00 82 05 91 78 56 34 12 85 01 21 87 00";
    static final String SRI_SM_ARG_TEXT = "SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1"
            + "$Extension:1$msISDN:1234567$sm-rp-pri:0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1"
            + "$Service Center Address:87654321$TeleService:33$GPRS Supported";

    /** An IMSI (noteSubscriberPresent argument): decodes, has no renderer. */
    static final String BARE_IMSI = "04 07 11 11 21 22 22 33 F3";
    /** Opcode-255 argument: msisdn and a one-entry private code list. */
    static final String PRIVATE_ARG = "30 0A 80 03 91 21 43 E3 03 04 01 07";
    /** Opcode-255 result: an IMSI only. */
    static final String PRIVATE_RES = "30 0A 04 08 62 02 11 32 54 76 98 F0";
    /** Any parameter: with an opcode from 100 to 254 it fails in every decode entry. */
    static final String ANY = "30 03 04 01 07";

    /** A parameter of n octets followed by junk up to `size` octets. */
    static byte[] padded(String hex, int size) {
        byte[] p = hex(hex);
        byte[] q = new byte[size];
        Arrays.fill(q, (byte) 0xEE);
        System.arraycopy(p, 0, q, 0, p.length);
        return q;
    }

    /**
     * Calls that decode nothing, or decode and render nothing: each gives result 0 and hands back
     * the output buffer as it was. Those with opcode 150 would write "MAP Decode Error" if they
     * reached a decode entry.
     */
    static List<Call> writesNothing() {
        List<Call> c = new ArrayList<>();
        byte[] any = hex(ANY);
        c.add(new Call("length 0", any, INVOKE, 150, 3, 0, 0, 0));
        c.add(new Call("length 256 (low octet 0)", padded(ANY, 256), INVOKE, 150, 3, 256, 0, 0));
        c.add(new Call("length 512 (low octet 0)", padded(ANY, 256), INVOKE, 150, 3, 512, 0, 0));
        for (int type : new int[] {0xA3, 0xA4, 0xA0, 0x00, 0xFF, 0x1A3, 0xA1A0}) {
            c.add(new Call(String.format("component type 0x%X", type), any, type, 150, 3, any.length, 0, 0));
        }
        c.add(new Call("invoke opcode 48 decodes, no renderer", INVOKE, 48, BARE_IMSI));
        c.add(new Call("invoke opcode 99, empty slot", INVOKE, 99, ANY));
        c.add(new Call("result opcode 63, default entry", RESULT, 63, ANY));
        c.add(new Call("result opcode 49, default entry", RESULT, 49, ANY));
        c.add(new Call("result opcode 64, default entry", RESULT_NOT_LAST, 64, ANY));
        c.add(new Call("invoke opcode 255 routed", INVOKE, 255, PRIVATE_ARG));
        c.add(new Call("result opcode 255 routed", RESULT, 255, PRIVATE_RES));
        c.add(new Call("invoke opcode 0x1FF (low octet 255)", INVOKE, 0x1FF, PRIVATE_ARG));
        c.add(new Call("invoke opcode 0x130 (low octet 48)", INVOKE, 0x130, BARE_IMSI));
        return c;
    }

    // ---- checks ---------------------------------------------------------------------------

    static void check(boolean ok, String what) {
        if (!ok) {
            throw new Failure(what);
        }
    }

    static void equal(long expected, long actual, String what) {
        if (expected != actual) {
            throw new Failure(what + ": expected " + expected + ", got " + actual);
        }
    }

    static void equal(String expected, String actual, String what) {
        if (!expected.equals(actual)) {
            throw new Failure(what + ":\n  expected \"" + escape(expected) + "\"\n  got      \"" + escape(actual)
                    + "\"");
        }
    }

    /** Compares two whole buffers and names the first differing index. */
    static void sameBuffer(byte[] expected, byte[] actual, String what) {
        equal(expected.length, actual.length, what + " length");
        for (int i = 0; i < expected.length; i++) {
            if (expected[i] != actual[i]) {
                throw new Failure(String.format("%s: octet %d is 0x%02X, expected 0x%02X", what, i,
                        actual[i] & 0xFF, expected[i] & 0xFF));
            }
        }
    }

    /** Runs body and expects it to throw exactly `type`. */
    static void expectThrows(Class<? extends Throwable> type, Body body, String what) {
        try {
            body.run();
        } catch (Throwable t) {
            if (t.getClass() == type) {
                return;
            }
            throw new Failure(what + ": expected " + type.getSimpleName() + ", got " + t);
        }
        throw new Failure(what + ": expected " + type.getSimpleName() + ", nothing thrown");
    }

    /** The output buffer as the library now holds it, read through a call that writes nothing. */
    static byte[] currentBuffer() {
        byte[] out = garbage(SIZE);
        byte result = LIB.In_Decode(new byte[0], INVOKE, 45, 3, 0, 0, 0, out);
        equal(0, result, "result of the length-0 probe");
        return out;
    }

    // ---- octets ---------------------------------------------------------------------------

    static byte[] hex(String s) {
        String t = s.replace(" ", "");
        byte[] b = new byte[t.length() / 2];
        for (int i = 0; i < b.length; i++) {
            b[i] = (byte) Integer.parseInt(t.substring(2 * i, 2 * i + 2), 16);
        }
        return b;
    }

    static byte[] garbage(int n) {
        byte[] b = new byte[n];
        Arrays.fill(b, GARBAGE);
        return b;
    }

    /** The octets of s (one per character) at the start of a zero buffer of SIZE octets. */
    static byte[] bufferOf(String s) {
        byte[] b = new byte[SIZE];
        byte[] t = s.getBytes(StandardCharsets.ISO_8859_1);
        System.arraycopy(t, 0, b, 0, t.length);
        return b;
    }

    /** Writes s and its terminating zero over the start of a copy of buffer. */
    static byte[] overwrite(byte[] buffer, String s) {
        byte[] b = buffer.clone();
        byte[] t = s.getBytes(StandardCharsets.ISO_8859_1);
        System.arraycopy(t, 0, b, 0, t.length);
        b[t.length] = 0;
        return b;
    }

    static String escape(String s) {
        StringBuilder b = new StringBuilder();
        for (char c : s.toCharArray()) {
            if (c >= 0x20 && c < 0x7F && c != '\\') {
                b.append(c);
            } else {
                b.append(String.format("\\x%02X", (int) c));
            }
        }
        return b.toString();
    }

    private TestSupport() {
    }

    static TestSupport start() {
        getMtpMapDecode.load();
        return new TestSupport();
    }
}
