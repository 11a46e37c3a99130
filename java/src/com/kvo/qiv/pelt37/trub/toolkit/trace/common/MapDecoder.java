package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * Decodes one TCAP component parameter and returns the whole outcome as one immutable
 * {@link Result}: whether a text was rendered, the text as a String, and whether the parameter
 * failed to decode.
 *
 * <pre>{@code
 * MapDecoder.Result r = MapDecoder.decode(getMtpMapDecode.INVOKE, 45, 3, param);
 * if (r.rendered()) System.out.println(r.text());
 * else if (r.failed()) System.out.println("undecodable");
 * }</pre>
 *
 * <p>Any number of threads may decode at once. Each thread reuses one output array of its own,
 * so a call allocates only the returned value and its text. The native library is loaded on
 * first use by {@link getMtpMapDecode#load()}.
 */
public final class MapDecoder {

    /** The longest parameter the library decodes, in octets. */
    public static final int MAX_PARAMETER = 255;

    /** The outcome of one decode. */
    public static final class Result {
        private final int result;
        private final boolean failed;
        private final String text;

        Result(int result, boolean failed, String text) {
            this.result = result;
            this.failed = failed;
            this.text = text;
        }

        /** The native result: 1 when a text was rendered, else 0. */
        public int result() {
            return result;
        }

        /** Whether a text was rendered (result 1). */
        public boolean rendered() {
            return result == 1;
        }

        /** Whether the parameter failed to decode (the text is then "MAP Decode Error"). */
        public boolean failed() {
            return failed;
        }

        /**
         * The rendered text, "MAP Decode Error" for a parameter that failed to decode, and
         * the empty string when nothing was written. Decoded with the charset the native side
         * writes: UTF-8, and on Windows the ANSI code page. Raw octets (IMSI, LMSI) that are
         * not valid there become replacement characters; {@link getMtpMapDecode#text} gives
         * them one character per octet.
         */
        public String text() {
            return text;
        }

        @Override
        public boolean equals(Object o) {
            if (!(o instanceof Result)) {
                return false;
            }
            Result r = (Result) o;
            return result == r.result && failed == r.failed && text.equals(r.text);
        }

        @Override
        public int hashCode() {
            return (result * 31 + (failed ? 1 : 0)) * 31 + text.hashCode();
        }

        @Override
        public String toString() {
            return "Result[result=" + result + ", failed=" + failed + ", text=" + text + "]";
        }
    }

    private static final String DECODE_ERROR = "MAP Decode Error";
    private static final byte[] DECODE_ERROR_OCTETS = (DECODE_ERROR + "\0").getBytes(StandardCharsets.US_ASCII);
    private static final Result NOTHING = new Result(0, false, "");
    private static final Result FAILED = new Result(0, true, DECODE_ERROR);

    /** A ReportSM-DeliveryStatus result that always renders a text of its own. */
    private static final byte[] RENDERS = {0x30, 0x00};

    private static final getMtpMapDecode LIB = new getMtpMapDecode();
    private static final Charset CHARSET = nativeCharset();
    private static final ThreadLocal<byte[]> OUT = new ThreadLocal<byte[]>() {
        @Override
        protected byte[] initialValue() {
            return new byte[getMtpMapDecode.OUTPUT_SIZE];
        }
    };
    private static volatile boolean loaded;

    private MapDecoder() {
    }

    /** {@link #decode(int, int, int, byte[], int, int)} with direction and context 0. */
    public static Result decode(int componentType, int opcode, int version, byte[] param) {
        return decode(componentType, opcode, version, param, 0, 0);
    }

    /**
     * Decodes the whole of param.
     *
     * @param componentType      0xA1 Invoke, 0xA2 ReturnResultLast, 0xA7 ReturnResultNotLast
     * @param opcode             MAP operation code
     * @param version            MAP application-context version (1, 2 or 3)
     * @param param              the parameter octets (ASN.1 BER), at most {@value #MAX_PARAMETER}
     * @param componentDirection 0 towards the service centre, 1 towards the mobile (ForwardSM only)
     * @param appContextId       21 short-message MO relay, 25 MT relay (ForwardSM only)
     * @throws IllegalArgumentException when param is longer than {@value #MAX_PARAMETER} octets
     * @throws UnsatisfiedLinkError     when the native library cannot be loaded
     */
    public static Result decode(int componentType, int opcode, int version, byte[] param, int componentDirection,
                                int appContextId) {
        if (param.length > MAX_PARAMETER) {
            throw new IllegalArgumentException("parameter of " + param.length + " octets, at most "
                    + MAX_PARAMETER + " are decoded");
        }
        if (!loaded) {
            getMtpMapDecode.load();
            loaded = true;
        }
        byte[] out = OUT.get();
        int r = LIB.In_Decode(param, componentType, opcode, version, param.length, componentDirection,
                appContextId, out);
        if (r == 1) {
            return new Result(1, false, new String(out, 0, textLength(out), CHARSET));
        }
        if (!startsWithDecodeError(out)) {
            return NOTHING;
        }
        // "MAP Decode Error" at the start: written by this call, or left there by an earlier one
        // on this thread that wrote it. A text that always renders moves it away, and the same
        // call tells which.
        LIB.In_Decode(RENDERS, getMtpMapDecode.RETURN_RESULT_LAST, 47, 3, RENDERS.length, 0, 0, out);
        LIB.In_Decode(param, componentType, opcode, version, param.length, componentDirection, appContextId, out);
        return startsWithDecodeError(out) ? FAILED : NOTHING;
    }

    private static int textLength(byte[] out) {
        int end = 0;
        while (end < out.length && out[end] != 0) {
            end++;
        }
        return end;
    }

    private static boolean startsWithDecodeError(byte[] out) {
        for (int i = 0; i < DECODE_ERROR_OCTETS.length; i++) {
            if (out[i] != DECODE_ERROR_OCTETS[i]) {
                return false;
            }
        }
        return true;
    }

    /** UTF-8; on Windows the ANSI code page, which the native side converts UCS-2 text into. */
    static Charset nativeCharset() {
        if (!System.getProperty("os.name", "").toLowerCase(Locale.ROOT).startsWith("windows")) {
            return StandardCharsets.UTF_8;
        }
        for (String property : new String[] {"native.encoding", "sun.jnu.encoding"}) {
            String name = System.getProperty(property);
            try {
                if (name != null && Charset.isSupported(name)) {
                    return Charset.forName(name);
                }
            } catch (IllegalArgumentException e) {
                // an unusable name: try the next
            }
        }
        return Charset.defaultCharset();
    }
}
