package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * Decodes one TCAP component parameter and returns the whole outcome as one immutable value:
 * {@link #decode} gives a {@link Result} (whether a text was rendered, the text as a String,
 * and whether the parameter failed to decode), {@link #view} a {@link View} (the same call's
 * result and text, the decode's status and error name, and the decoded record as JSON).
 *
 * <pre>{@code
 * MapDecoder.Result r = MapDecoder.decode(getMtpMapDecode.INVOKE, 45, 3, param);
 * if (r.rendered()) System.out.println(r.text());
 * else if (r.failed()) System.out.println("undecodable");
 *
 * MapDecoder.View v = MapDecoder.view(getMtpMapDecode.INVOKE, 2, 3, param);
 * if (v.error() == null) System.out.println(v.json());
 * else System.out.println(v.error() + " (status " + v.status() + ")");
 * }</pre>
 *
 * <p>Any number of threads may decode at once. Each thread reuses one output array of its own
 * for each method, so a call allocates only the returned value and its strings. The native
 * library is loaded on first use by {@link getMtpMapDecode#load()}.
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

        /** {@return the native result: 1 when a text was rendered, else 0} */
        public int result() {
            return result;
        }

        /** {@return whether a text was rendered (result 1)} */
        public boolean rendered() {
            return result == 1;
        }

        /** {@return whether the parameter failed to decode (the text is then "MAP Decode Error")} */
        public boolean failed() {
            return failed;
        }

        /**
         * {@return the rendered text, "MAP Decode Error" for a parameter that failed to decode, and
         * the empty string when nothing was written} Decoded with the charset the native side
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


    /**
     * The outcome of one {@link #view} call: the decode's result and text, as {@link #decode}
     * gives them, its status and error name, and the decoded-record view as JSON.
     */
    public static final class View {
        private final int result;
        private final int status;
        private final String error;
        private final String text;
        private final String json;

        View(int result, int status, String error, String text, String json) {
            this.result = result;
            this.status = status;
            this.error = error;
            this.text = text;
            this.json = json;
        }

        /** {@return the native result: 1 when a text was rendered, else 0} */
        public int result() {
            return result;
        }

        /**
         * {@return the decode's one-octet status: 0 when the parameter decoded (or when no decode ran:
         * a component type that decodes nothing, a parameter of length 0), else the error code,
         * for example 245 (0xF5) for {@code BER_ERR_MISSING}}
         */
        public int status() {
            return status;
        }

        /** {@return the name of the decode's error, for example "BER_ERR_MISSING"; null when it has none} */
        public String error() {
            return error;
        }

        /**
         * {@return the rendered text, "MAP Decode Error" for a parameter that failed to decode, and the
         * empty string when nothing was written; the same as {@link Result#text()}}
         */
        public String text() {
            return text;
        }

        /**
         * {@return the decoded-record view as one line of compact JSON, the same text as
         * {@code mapdecode --json} prints for the case: result, text, entry, slot, decoder,
         * record, status, error, the offset where the decode stopped, and every field of the
         * record it filled}
         */
        public String json() {
            return json;
        }

        @Override
        public boolean equals(Object o) {
            if (!(o instanceof View)) {
                return false;
            }
            View v = (View) o;
            return result == v.result && status == v.status && text.equals(v.text) && json.equals(v.json)
                    && (error == null ? v.error == null : error.equals(v.error));
        }

        @Override
        public int hashCode() {
            return json.hashCode();
        }

        @Override
        public String toString() {
            return "View[result=" + result + ", status=" + status + ", error=" + error + ", text=" + text
                    + ", json=" + json + "]";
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
    /** The view array's first size: it holds the views of most records. */
    static final int VIEW_SIZE = 4096;
    /** Per thread: the view array, replaced by a larger one when a view needs more. */
    private static final ThreadLocal<byte[][]> VIEW_OUT = new ThreadLocal<byte[][]>() {
        @Override
        protected byte[][] initialValue() {
            return new byte[][] {new byte[VIEW_SIZE]};
        }
    };
    private static volatile boolean loaded;

    private MapDecoder() {
    }

    // Checks the parameter's length and loads the native library on the first call.
    private static void prepare(byte[] param) {
        if (param.length > MAX_PARAMETER) {
            throw new IllegalArgumentException("parameter of " + param.length + " octets, at most "
                    + MAX_PARAMETER + " are decoded");
        }
        if (!loaded) {
            getMtpMapDecode.load();
            loaded = true;
        }
    }

    /**
     * {@link #decode(int, int, int, byte[], int, int)} with direction and context 0.
     *
     * @param componentType      0xA1 Invoke, 0xA2 ReturnResultLast, 0xA7 ReturnResultNotLast
     * @param opcode             MAP operation code
     * @param version            MAP application-context version (1, 2 or 3)
     * @param param              the parameter octets (ASN.1 BER), at most {@value #MAX_PARAMETER}
     * @return the call's result, failure and text
     */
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
     * @return the call's result, failure and text
     * @throws IllegalArgumentException when param is longer than {@value #MAX_PARAMETER} octets
     * @throws UnsatisfiedLinkError     when the native library cannot be loaded
     */
    public static Result decode(int componentType, int opcode, int version, byte[] param, int componentDirection,
                                int appContextId) {
        prepare(param);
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

    /**
     * {@link #view(int, int, int, byte[], int, int)} with direction and context 0.
     *
     * @param componentType      0xA1 Invoke, 0xA2 ReturnResultLast, 0xA7 ReturnResultNotLast
     * @param opcode             MAP operation code
     * @param version            MAP application-context version (1, 2 or 3)
     * @param param              the parameter octets (ASN.1 BER), at most {@value #MAX_PARAMETER}
     * @return the call's result, status, error name, text and JSON view
     */
    public static View view(int componentType, int opcode, int version, byte[] param) {
        return view(componentType, opcode, version, param, 0, 0);
    }

    /**
     * Decodes the whole of param and returns the decoded-record view of the call, together with
     * its result and text. One native call in the common case; when the record's view does not
     * fit this thread's array, the array is replaced once by one of the size it needs and the
     * call repeated.
     *
     * @param componentType      0xA1 Invoke, 0xA2 ReturnResultLast, 0xA7 ReturnResultNotLast
     * @param opcode             MAP operation code
     * @param version            MAP application-context version (1, 2 or 3)
     * @param param              the parameter octets (ASN.1 BER), at most {@value #MAX_PARAMETER}
     * @param componentDirection 0 towards the service centre, 1 towards the mobile (ForwardSM only)
     * @param appContextId       21 short-message MO relay, 25 MT relay (ForwardSM only)
     * @return the call's result, status, error name, text and JSON view
     * @throws IllegalArgumentException when param is longer than {@value #MAX_PARAMETER} octets
     * @throws UnsatisfiedLinkError     when the native library cannot be loaded
     */
    public static View view(int componentType, int opcode, int version, byte[] param, int componentDirection,
                            int appContextId) {
        prepare(param);
        byte[][] holder = VIEW_OUT.get();
        byte[] out = holder[0];
        int n = writeView(param, componentType, opcode, version, param.length, componentDirection, appContextId,
                out);
        if (n >= out.length) {
            out = new byte[n];
            holder[0] = out;
            n = writeView(param, componentType, opcode, version, param.length, componentDirection, appContextId,
                    out);
        }
        return parseView(out, n);
    }

    /**
     * Writes the decoded-record view of one call, compact JSON in UTF-8 followed by a zero
     * octet, into {@code out}: the raw contract under {@link #view}. The arguments are those of
     * {@link getMtpMapDecode#In_Decode}, and so are the errors raised for a null array or a
     * {@code length} beyond the end of {@code param}. The call keeps no state: no earlier call
     * shows through.
     *
     * @param param              the parameter octets (ASN.1 BER)
     * @param componentType      0xA1 Invoke, 0xA2 ReturnResultLast, 0xA7 ReturnResultNotLast
     * @param opcode             MAP operation code
     * @param version            MAP application-context version (1, 2 or 3)
     * @param length             number of octets of param to decode (its low octet is used)
     * @param componentDirection 0 towards the service centre, 1 towards the mobile (ForwardSM only)
     * @param appContextId       21 short-message MO relay, 25 MT relay (ForwardSM only)
     * @param out                receives the view
     * @return the view's length in octets, below {@code out.length}, when it fits with its zero
     *         octet; otherwise the size {@code out} needs (at least {@code out.length + 1}), and
     *         then {@code out} holds no complete view and nothing past its end is written
     */
    public static native int writeView(byte[] param, int componentType, int opcode, int version, int length,
                                       int componentDirection, int appContextId, byte[] out);

    /** The start of every view, up to its text: {"result":R,"text": */
    private static final int TEXT_AT = 19;

    /**
     * Makes the View of the n octets of a view (UTF-8). The members come in a fixed order, and
     * only the text is a string that may need unescaping: the names that follow it (entry,
     * decoder, record, error) are identifiers. The octets are first taken one character each,
     * a plain copy; the text's end, its escapes, the status and the error are found in that
     * String with its own searches. Outside ASCII the native side writes only U+0080 to U+00FF
     * of the text (as 0xC2 or 0xC3 and one more octet): every other member is numbers, hex,
     * digits, identifiers or septets. So a view whose text holds no such octet is its own String;
     * one whose text does is decoded from the octets around them (the JDK's decoder would go
     * character by character from the first of them to the end). A text with no escape and
     * nothing outside ASCII is cut from the view as it stands; any other text is turned back
     * into its octets and decoded as {@link #decode} decodes them.
     */
    static View parseView(byte[] out, int n) {
        String raw = new String(out, 0, n, StandardCharsets.ISO_8859_1);
        int result = raw.charAt(TEXT_AT - 9) - '0';
        String json = raw;
        int end = TEXT_AT + 4;  // behind null
        String text = "";
        if (raw.charAt(TEXT_AT) == '"') {
            int from = TEXT_AT + 1;
            int close = closingQuote(raw, from);
            text = raw.substring(from, close);
            boolean wide = text.indexOf('\u00C2') >= 0 || text.indexOf('\u00C3') >= 0;
            if (wide || text.indexOf('\\') >= 0) {
                String[] decoded = decodeText(raw, text, out, n, from, close, wide);
                json = decoded[0];
                text = decoded[1];
            }
            end = close + 1;
        }
        // From the text's end on, up to the error, the view is ASCII: the same in raw.
        int status = 0;
        int at = raw.indexOf(",\"status\":", end) + 10;
        while (Character.isDigit(raw.charAt(at))) {
            status = status * 10 + (raw.charAt(at++) - '0');
        }
        String error = null;
        at = raw.indexOf(",\"error\":", at) + 9;
        if (raw.charAt(at) == '"') {
            error = raw.substring(at + 1, raw.indexOf('"', at + 1));
        }
        return new View(result, status, error, text, json);
    }

    // The place of the quote that ends the string whose characters start at `from`: the first
    // quote behind an even number of backslashes.
    private static int closingQuote(String json, int from) {
        int q = json.indexOf('"', from);
        for (;;) {
            int k = q;
            while (json.charAt(k - 1) == '\\') {
                k--;
            }
            if ((q - k) % 2 == 0) {
                return q;
            }
            q = json.indexOf('"', q + 1);
        }
    }

    /**
     * The view and its text where the text has escapes or octets outside ASCII: {json, text}.
     * The text's octets lie between {@code from} and {@code close} ({@code raw} holds the view one
     * character per octet and {@code t} the text's part of it); the view's characters are its
     * octets UTF-8 decoded (with {@code wide}, else {@code json} is {@code raw}), and the text's
     * octets are those its characters (U+0000 to U+00FF, one octet each) and escapes stand for.
     * The view escapes only the quote, the backslash and the controls (a u and four hex digits
     * 00XX). Octet by octet where escapes and wide characters come close together; the runs of
     * plain ASCII between them are copied whole.
     */
    @SuppressWarnings("deprecation")  // getBytes(int, int, byte[], int): the low octet of each character
    private static String[] decodeText(String raw, String t, byte[] out, int n, int from, int close, boolean wide) {
        byte[] chars = wide ? new byte[n] : null;
        byte[] octets = new byte[close - from];
        int j = from;
        int k = 0;
        if (wide) {
            raw.getBytes(0, from, chars, 0);
        }
        for (int i = from, plain = 0; i < close; ) {
            if (plain >= 16) {
                int next = from + nextSpecial(t, i - from);
                raw.getBytes(i, next, octets, k);
                k += next - i;
                if (wide) {
                    raw.getBytes(i, next, chars, j);
                    j += next - i;
                }
                i = next;
                plain = 0;
                continue;
            }
            int b = out[i];
            if (b == '\\') {
                int e = out[i + 1];
                int length = 2;
                if (e == 'u') {
                    e = Character.digit(out[i + 4], 16) << 4 | Character.digit(out[i + 5], 16);
                    length = 6;
                }
                octets[k++] = (byte) e;
                if (wide) {
                    System.arraycopy(out, i, chars, j, length);
                    j += length;
                }
                i += length;
                plain = 0;
            } else if (b >= 0) {
                octets[k++] = (byte) b;
                if (wide) {
                    chars[j++] = (byte) b;
                }
                i++;
                plain++;
            } else {  // U+0080 to U+00FF: 0xC2 or 0xC3 and one more octet
                byte c = (byte) ((b & 0x03) << 6 | (out[i + 1] & 0x3F));
                octets[k++] = c;
                chars[j++] = c;
                i += 2;
                plain = 0;
            }
        }
        String json = raw;
        if (wide) {
            raw.getBytes(close, n, chars, j);
            json = new String(chars, 0, j + n - close, StandardCharsets.ISO_8859_1);
        }
        return new String[] {json, new String(octets, 0, k, CHARSET)};
    }

    // The first backslash, 0xC2 or 0xC3 in t from i on, or t's length.
    private static int nextSpecial(String t, int i) {
        int next = t.length();
        int c = t.indexOf('\\', i);
        if (c >= 0 && c < next) {
            next = c;
        }
        c = t.indexOf('\u00C2', i);
        if (c >= 0 && c < next) {
            next = c;
        }
        c = t.indexOf('\u00C3', i);
        if (c >= 0 && c < next) {
            next = c;
        }
        return next;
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
