package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import static com.kvo.qiv.pelt37.trub.toolkit.trace.common.TestSupport.*;

import java.util.ArrayList;
import java.util.List;

/**
 * Rendered texts through the JNI entry: the texts byte for byte, what the output buffer holds
 * behind and before them, and the calls that must leave a rendered text in place.
 */
public final class JniTextTest {

    static final String SRI_SM_RES = "30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00"
            + " 00 07 A6 05 81 03 91 78 56";
    // The IMSI octets 62 02 11 32 54 76 98 F0 come back as they stand.
    static final String SRI_SM_RES_TEXT = "SendRoutingInfoForSMRsp$IMSI:\u0062\u0002\u0011\u0032\u0054\u0076\u0098\u00F0"
            + "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Net Node Num:87654321$LMSI:"
            + "$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$sgsn-Number:8765";

    static final String MO_FSM = "30 1C 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0C 11 05 04 91 21 43 00 00 A7"
            + " 02 C8 34";
    static final String MO_FSM_TEXT = "ForwardSMReq$Numbering Plan Indicator:1$Nature of Address:1$Extension:1"
            + "$Dest Address is SC address:87654321$Numbering Plan Indicator:1$Nature of Address:1$Extension:1"
            + "$Original Address is msISDN:1234567$TP-MTI:1$TP-RP:0$TP-UDHI:0$TP-SRR:0$TP-RD:0$TP-VPF:2$TP-MR:5"
            + "$TP-DA-npi:1$TP-DA-ton:1$TP-DA-ext:1$TP-DA-num:4$TP-DA-ISDN:1234$TP-PID:0$TP-DCS:0$TP-VP:167"
            + "$TP-UDL:2$TP-UD:Hi";

    /** MT-ForwardSM: IMSI destination, SC origin, an SMS-DELIVER of "Hello" (GSM 7-bit). */
    static final String MT_FSM = "30 29 80 08 62 02 11 32 54 76 98 F0 84 05 91 78 56 34 12 04 16 04 07 91 21 43 65"
            + " F7 00 00 52 60 10 21 03 54 00 05 C8 32 9B FD 06";
    static final String MT_FSM_TEXT = "ForwardSMReq$Dest Address is IMSI:\u0062\u0002\u0011\u0032\u0054\u0076\u0098"
            + "\u00F0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1$Original Address is SC address:87654321"
            + "$More Message To Send(Only Meaningful in MT):0$TP-MTI:0$TP-MMS:1$TP-RP:0$TP-UDHI:0$TP-SRI:0"
            + "$TP-OA-npi:1$TP-OA-ton:1$TP-OA-ext:1$TP-OA-num:7$TP-OA-ISDN:1234567$TP-PID:0$TP-DCS:0"
            + "$TP-SCTS-YEAR:25$TP-SCTS-MONTH:6$TP-SCTS-DAY:1$TP-SCTS-HOUR:12$TP-SCTS-MINUTE:30$TP-SCTS-SECOND:45"
            + "$TP-SCTS-LZ:0$TP-UDL:5$TP-UD:Hello";

    static final String RSMDS = "30 14 04 05 91 21 43 65 F7 04 05 91 67 45 23 F1 0A 01 01 85 01 06";
    static final String RSMDS_V2_TEXT = "ReportSMDeliveryStatusReq$Numbering Plan Indicator:1$Nature of Address:1"
            + "$Extension:1$MS ISDN:1234567$Numbering Plan Indicator:1$Nature of Address:1$Extension:1"
            + "$SC address:7654321$sm-DeliveryOutcome:1$Additiona lAbsent Subscribe rDiagnostic SM:6";
    static final String RSMDS_V1_TEXT = RSMDS_V2_TEXT.replace("$sm-DeliveryOutcome:1", "");

    static final class Expected {
        final Call call;
        final String text;

        Expected(Call call, String text) {
            this.call = call;
            this.text = text;
        }
    }

    static List<Expected> texts() {
        List<Expected> e = new ArrayList<>();
        e.add(new Expected(new Call("SRI-SM request", INVOKE, 45, SRI_SM_ARG), SRI_SM_ARG_TEXT));
        e.add(new Expected(new Call("SRI-SM result, last", RESULT, 45, SRI_SM_RES), SRI_SM_RES_TEXT));
        e.add(new Expected(new Call("SRI-SM result, not last", RESULT_NOT_LAST, 45, SRI_SM_RES), SRI_SM_RES_TEXT));
        e.add(new Expected(new Call("MO-ForwardSM v3", INVOKE, 46, MO_FSM), MO_FSM_TEXT));
        e.add(new Expected(new Call("MT-ForwardSM v3", INVOKE, 44, MT_FSM), MT_FSM_TEXT));
        e.add(new Expected(new Call("ReportSM-DeliveryStatus v2", INVOKE, 47, RSMDS).withVersion(2), RSMDS_V2_TEXT));
        e.add(new Expected(new Call("ReportSM-DeliveryStatus v1", INVOKE, 47, RSMDS).withVersion(1), RSMDS_V1_TEXT));
        e.add(new Expected(new Call("InformSC v2", INVOKE, 63, "30 04 03 02 06 40").withVersion(2),
                "InformSCReq$SC Address Not Include:0$mnrf Set:1$mcef Set:0$"));
        e.add(new Expected(new Call("ReportSM-DeliveryStatus result v3", RESULT, 47, "30 00"),
                "ReportSMDeliveryStatusRsp"));
        return e;
    }

    /** Calls that differ from a plain call only in the high octets of their integer arguments. */
    static List<Expected> highOctets() {
        List<Expected> e = new ArrayList<>();
        byte[] sri = hex(SRI_SM_ARG);
        e.add(new Expected(new Call("component type 0x1A1", sri, 0x1A1, 45, 3, sri.length, 0, 0), SRI_SM_ARG_TEXT));
        e.add(new Expected(new Call("component type 0xFFFFFFA1", sri, 0xFFFFFFA1, 45, 3, sri.length, 0, 0),
                SRI_SM_ARG_TEXT));
        e.add(new Expected(new Call("opcode 0x100+45", sri, INVOKE, 0x100 + 45, 3, sri.length, 0, 0),
                SRI_SM_ARG_TEXT));
        e.add(new Expected(new Call("length 256+n", padded(SRI_SM_ARG, 256 + sri.length), INVOKE, 45, 3,
                256 + sri.length, 0, 0), SRI_SM_ARG_TEXT));
        e.add(new Expected(new Call("result type 0x2A7", hex(SRI_SM_RES), 0x2A7, 45, 3, hex(SRI_SM_RES).length, 0, 0),
                SRI_SM_RES_TEXT));
        e.add(new Expected(new Call("version 0x101", INVOKE, 47, RSMDS).withVersion(0x101), RSMDS_V1_TEXT));
        e.add(new Expected(new Call("version 0x7F02", INVOKE, 47, RSMDS).withVersion(0x7F02), RSMDS_V2_TEXT));
        e.add(new Expected(new Call("version 0x103, MO-ForwardSM", INVOKE, 46, MO_FSM).withVersion(0x103),
                MO_FSM_TEXT));
        // Version 2 with context 25 reads the TPDU as mobile-terminated: an SMS-SUBMIT then fails.
        String v2mt = MO_FSM_TEXT.substring(0, MO_FSM_TEXT.indexOf("$TP-MTI"))
                + "$More Message To Send(Only Meaningful in MT):0$UI Decode Error code:36";
        e.add(new Expected(new Call("context 25", INVOKE, 46, MO_FSM).withVersion(2).withHints(0, 25), v2mt));
        e.add(new Expected(new Call("context 0x119", INVOKE, 46, MO_FSM).withVersion(2).withHints(0, 0x119), v2mt));
        e.add(new Expected(new Call("direction 0x100 (low octet 0), context 0x115", INVOKE, 46, MO_FSM)
                .withVersion(2).withHints(0x100, 0x115), MO_FSM_TEXT));
        return e;
    }

    /** An opcode-255 call and whether its parameter decodes. */
    static final class PrivateCase {
        final Call call;
        final boolean decodes;

        PrivateCase(Call call, boolean decodes) {
            this.call = call;
            this.decodes = decodes;
        }
    }

    /**
     * The worked examples of the private routing interrogation (opcode 255): a parameter that
     * decodes gives result 0 and leaves the buffer; one that does not writes "MAP Decode Error".
     */
    static List<PrivateCase> privateExamples() {
        List<PrivateCase> c = new ArrayList<>();
        c.add(new PrivateCase(new Call("msisdn and a one-entry list", INVOKE, 255, PRIVATE_ARG), true));
        c.add(new PrivateCase(new Call("msisdn only", INVOKE, 255, "30 05 80 03 91 21 43"), false));
        c.add(new PrivateCase(new Call("msisdn, then 83 01 01", INVOKE, 255,
                "30 0D 80 03 91 21 43 83 01 01 E3 03 04 01 07"), false));
        c.add(new PrivateCase(new Call("[0], [PRIVATE 5], [2]", INVOKE, 255, "30 0A 80 03 91 21 43 C5 00 82 01 01"),
                false));
        c.add(new PrivateCase(new Call("a list of five entries", INVOKE, 255,
                "30 16 80 03 91 21 43 E3 0F 04 01 01 04 01 02 04 01 03 04 01 04 04 01 05"), false));
        c.add(new PrivateCase(new Call("result: imsi only", RESULT, 255, PRIVATE_RES), true));
        c.add(new PrivateCase(new Call("result: imsi, roamingNumber, [PRIVATE 16]", RESULT, 255,
                "30 18 04 08 62 02 11 32 54 76 98 F0 04 05 91 21 43 65 F7 F0 05 F0 03 04 01 02"), true));
        c.add(new PrivateCase(new Call("result: [PRIVATE 16] holding a primitive list", RESULT_NOT_LAST, 255,
                "30 0F 04 08 62 02 11 32 54 76 98 F0 F0 03 D0 01 02"), false));
        return c;
    }

    public static void main(String[] args) {
        TestSupport t = TestSupport.start();

        t.test("SRI-SM request through decode(): the worked text", () -> {
            byte[] out = garbage(SIZE);
            byte result = LIB.decode(hex(SRI_SM_ARG), INVOKE, 45, 3, 0, 0, out);
            equal(1, result, "result");
            equal(SRI_SM_ARG_TEXT, getMtpMapDecode.text(out), "text");
            equal(0, out[SRI_SM_ARG_TEXT.length()], "terminator");
        });

        for (final Expected e : texts()) {
            t.test("text: " + e.call.name, () -> {
                Outcome o = e.call.run();
                equal(1, o.result, "result");
                equal(e.text, o.text(), "text");
            });
        }

        for (final Expected e : highOctets()) {
            t.test("low octet only: " + e.call.name, () -> {
                Outcome o = e.call.run();
                equal(1, o.result, "result");
                equal(e.text, o.text(), "text");
            });
        }

        for (final PrivateCase p : privateExamples()) {
            t.test("opcode 255: " + p.call.name, () -> {
                byte[] before = new Call("SRI-SM", INVOKE, 45, SRI_SM_ARG).run().out;
                Outcome o = p.call.run();
                equal(0, o.result, "result");
                sameBuffer(p.decodes ? before : overwrite(before, "MAP Decode Error"), o.out, "out");
            });
        }

        // Behind a shorter text lies the tail of the longer one before it, up to its own zero.
        t.test("a shorter text leaves the tail of the longer one", () -> {
            byte[] first = new Call("SRI-SM", INVOKE, 45, SRI_SM_ARG).run().out;
            Outcome second = new Call("RSMDS result", RESULT, 47, "30 00").run();
            equal(1, second.result, "result");
            sameBuffer(overwrite(first, "ReportSMDeliveryStatusRsp"), second.out, "out");
            Outcome third = new Call("op 150", INVOKE, 150, ANY).run();
            equal(0, third.result, "result of the failing decode");
            sameBuffer(overwrite(second.out, "MAP Decode Error"), third.out, "out after MAP Decode Error");
        });

        for (final Call c : writesNothing()) {
            t.test("leaves a rendered text: " + c.name, () -> {
                byte[] before = new Call("SRI-SM", INVOKE, 45, SRI_SM_ARG).run().out;
                Outcome o = c.run();
                equal(0, o.result, "result");
                sameBuffer(before, o.out, "out");
            });
        }

        // Every opcode from 100 to 254 is rejected by both decode entries; 255 is routed.
        for (final int type : new int[] {INVOKE, RESULT, RESULT_NOT_LAST}) {
            t.test(String.format("component 0x%X: opcodes 100-254 give MAP Decode Error", type), () -> {
                for (int op = 100; op <= 254; op++) {
                    byte[] before = new Call("SRI-SM", INVOKE, 45, SRI_SM_ARG).run().out;
                    Outcome o = new Call("op", type, op, ANY).run();
                    equal(0, o.result, "result of opcode " + op);
                    sameBuffer(overwrite(before, "MAP Decode Error"), o.out, "out of opcode " + op);
                }
            });
        }

        final byte[] sri = hex(SRI_SM_ARG);
        t.test("length longer than param: the text before stays", () -> {
            byte[] before = new Call("SRI-SM", INVOKE, 45, SRI_SM_ARG).run().out;
            final byte[] out = garbage(SIZE);
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> LIB.In_Decode(hex(ANY), INVOKE, 150, 3, 6, 0, 0, out), "call");
            sameBuffer(garbage(SIZE), out, "out");
            sameBuffer(before, currentBuffer(), "buffer after the call");
        });
        t.test("length 256+n over a param of n octets: exception", () -> {
            byte[] before = new Call("RSMDS result", RESULT, 47, "30 00").run().out;
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> LIB.In_Decode(sri, INVOKE, 45, 3, 256 + sri.length, 0, 0, new byte[SIZE]), "call");
            sameBuffer(before, currentBuffer(), "buffer after the call");
        });
        t.test("out shorter than 2048: exception, no decode, the text before stays", () -> {
            byte[] before = new Call("RSMDS result", RESULT, 47, "30 00").run().out;
            final byte[] out = garbage(SIZE - 1);
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> LIB.In_Decode(sri, INVOKE, 45, 3, sri.length, 0, 0, out), "call");
            sameBuffer(garbage(SIZE - 1), out, "out");
            sameBuffer(before, currentBuffer(), "buffer after the call");
        });
        t.test("null param or out: the text before stays", () -> {
            byte[] before = new Call("RSMDS result", RESULT, 47, "30 00").run().out;
            expectThrows(NullPointerException.class,
                    () -> LIB.In_Decode(null, INVOKE, 45, 3, sri.length, 0, 0, new byte[SIZE]), "null param");
            expectThrows(NullPointerException.class,
                    () -> LIB.In_Decode(sri, INVOKE, 45, 3, sri.length, 0, 0, null), "null out");
            sameBuffer(before, currentBuffer(), "buffer after the calls");
        });
        t.test("out longer than 2048: the buffer lands at its start, the rest untouched", () -> {
            byte[] out = garbage(SIZE + 10);
            byte result = LIB.In_Decode(sri, INVOKE, 45, 3, sri.length, 0, 0, out);
            equal(1, result, "result");
            equal(SRI_SM_ARG_TEXT, getMtpMapDecode.text(out), "text");
            for (int i = SIZE; i < out.length; i++) {
                equal(GARBAGE, out[i], "octet " + i);
            }
        });

        System.exit(t.finish());
    }

    private JniTextTest() {
    }
}
