package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import static com.kvo.qiv.pelt37.trub.toolkit.trace.common.TestSupport.*;

import java.nio.charset.StandardCharsets;

/** The MapDecoder facade: its results for texts, failures and calls that write nothing. */
public final class MapDecoderTest {

    static final String MO_FSM_UCS2 = "30 1E 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0E 11 05 04 91 21 43 00"
            + " 08 A7 04 00 E9 4E 2D";
    static final String SRI_SM_RES = "30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00"
            + " 00 07 A6 05 81 03 91 78 56";

    static void expect(MapDecoder.Result r, int result, boolean failed, String text) {
        equal(result, r.result(), "result");
        equal(result == 1 ? 1 : 0, r.rendered() ? 1 : 0, "rendered");
        equal(failed ? 1 : 0, r.failed() ? 1 : 0, "failed");
        equal(text, r.text(), "text");
    }

    static MapDecoder.Result decode(int type, int opcode, int version, String hex) {
        return MapDecoder.decode(type, opcode, version, hex(hex));
    }

    public static void main(String[] args) {
        TestSupport t = TestSupport.start();
        final MapDecoder.Result sri = decode(INVOKE, 45, 3, SRI_SM_ARG);

        t.test("rendered text", () -> expect(sri, 1, false, SRI_SM_ARG_TEXT));
        t.test("UCS-2 user data comes back as characters (UTF-8 on Linux)", () -> {
            MapDecoder.Result r = decode(INVOKE, 46, 3, MO_FSM_UCS2);
            equal(1, r.result(), "result");
            check(r.text().endsWith("$TP-UD:\u00E9\u4E2D"), "text ends in " + escape(r.text()));
        });
        t.test("raw IMSI octets decode with the native charset", () -> {
            Outcome raw = new Call("SRI-SM result", RESULT, 45, SRI_SM_RES).run();
            int n = raw.text().length();
            expect(decode(RESULT, 45, 3, SRI_SM_RES), 1, false,
                    new String(raw.out, 0, n, StandardCharsets.UTF_8));
        });
        t.test("direction and context", () -> {
            MapDecoder.Result r = MapDecoder.decode(INVOKE, 46, 2, hex(JniThreadsTest.MO_FSM), 0, 25);
            equal(1, r.result(), "result");
            check(r.text().endsWith("$UI Decode Error code:36"), "text " + r.text());
        });
        t.test("a parameter that does not decode", () ->
                expect(decode(INVOKE, 150, 3, ANY), 0, true, "MAP Decode Error"));
        t.test("a rendering operation that does not decode", () ->
                expect(decode(INVOKE, 64, 2, "30 07 04 05 91 21 43 65 F7"), 0, true, "MAP Decode Error"));
        t.test("nothing written: no text, no failure", () -> {
            expect(decode(INVOKE, 48, 3, BARE_IMSI), 0, false, "");
            expect(decode(INVOKE, 45, 3, ""), 0, false, "");
            expect(decode(0xA3, 45, 3, SRI_SM_ARG), 0, false, "");
        });

        // "MAP Decode Error" left at the start of the buffer by an earlier call must not make a
        // call that writes nothing look failed, nor hide a failure of one that renders nothing.
        t.test("after a failure: a decoding operation without a renderer did not fail", () -> {
            expect(decode(INVOKE, 150, 3, ANY), 0, true, "MAP Decode Error");
            expect(decode(INVOKE, 48, 3, BARE_IMSI), 0, false, "");
            expect(decode(INVOKE, 48, 3, BARE_IMSI), 0, false, "");
        });
        t.test("after a failure: an operation without a renderer that fails", () -> {
            expect(decode(INVOKE, 150, 3, ANY), 0, true, "MAP Decode Error");
            expect(decode(INVOKE, 48, 3, "30 00"), 0, true, "MAP Decode Error");
        });
        t.test("after a raw In_Decode failure on the same thread", () -> {
            equal(0, new Call("op 150", INVOKE, 150, ANY).run().result, "raw result");
            expect(decode(INVOKE, 255, 3, PRIVATE_ARG), 0, false, "");
            equal(0, new Call("op 150", INVOKE, 150, ANY).run().result, "raw result");
            expect(decode(INVOKE, 150, 3, ANY), 0, true, "MAP Decode Error");
        });
        t.test("length 0 after a failure", () -> {
            expect(decode(INVOKE, 150, 3, ANY), 0, true, "MAP Decode Error");
            expect(decode(INVOKE, 45, 3, ""), 0, false, "");
        });

        t.test("the longest parameter and one octet more", () -> {
            byte[] p = padded(SRI_SM_ARG, MapDecoder.MAX_PARAMETER);
            Outcome raw = new Call("255 octets", p, INVOKE, 45, 3, p.length, 0, 0).run();
            equal(raw.result, MapDecoder.decode(INVOKE, 45, 3, p).result(), "255 octets: result");
            expectThrows(IllegalArgumentException.class,
                    () -> MapDecoder.decode(INVOKE, 45, 3, padded(SRI_SM_ARG, 256)), "256 octets");
            expectThrows(NullPointerException.class, () -> MapDecoder.decode(INVOKE, 45, 3, null), "null");
        });
        t.test("results are values", () -> {
            MapDecoder.Result again = decode(INVOKE, 45, 3, SRI_SM_ARG);
            check(again != sri, "a new value for each text");
            check(again.equals(sri) && again.hashCode() == sri.hashCode(), "equal values");
            check(!again.equals(decode(INVOKE, 150, 3, ANY)), "a failure differs");
            check(sri.toString().contains(SRI_SM_ARG_TEXT), "toString: " + sri);
        });

        System.exit(t.finish());
    }

    private MapDecoderTest() {
    }
}
