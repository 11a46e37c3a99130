package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import java.nio.charset.StandardCharsets;

/**
 * Decodes the parameter of one TCAP component of a GSM MAP dialogue through
 * the native mapdecode library and, for the short-message operations, returns
 * one "$"-separated line of text.
 *
 * <p>The library keeps one static input and one static output buffer and is
 * not reentrant: calls of {@link #In_Decode} must not run at the same time,
 * from any instance. {@link #decode} serializes them on the class.
 */
public class getMtpMapDecode {

    /** Size of the output array that {@link #In_Decode} fills. */
    public static final int OUTPUT_SIZE = 2048;

    /** TCAP component types. */
    public static final int INVOKE = 0xA1;
    public static final int RETURN_RESULT_LAST = 0xA2;
    public static final int RETURN_RESULT_NOT_LAST = 0xA7;

    /** System property naming the library file that {@link #load()} loads. */
    public static final String LIBRARY_PROPERTY = "mapdecode.library";

    private static boolean loaded;

    /** Loads the native library from a file path (System.load); later calls do nothing. */
    public static synchronized void load(String path) {
        if (loaded) {
            return;
        }
        System.load(path);
        loaded = true;
    }

    /**
     * Loads the library named by the system property {@value #LIBRARY_PROPERTY}
     * when it is set, otherwise "mapdecode" from java.library.path.
     */
    public static synchronized void load() {
        if (loaded) {
            return;
        }
        String path = System.getProperty(LIBRARY_PROPERTY);
        if (path != null && !path.isEmpty()) {
            System.load(path);
        } else {
            System.loadLibrary("mapdecode");
        }
        loaded = true;
    }

    /**
     * Decodes one component parameter.
     *
     * @param param              the parameter octets (ASN.1 BER), at most 255 are decoded
     * @param componentType      0xA1 Invoke, 0xA2 ReturnResultLast, 0xA7 ReturnResultNotLast
     * @param opcode             MAP operation code
     * @param version            MAP application-context version (1, 2 or 3)
     * @param length             number of octets of param to decode
     * @param componentDirection 0 towards the service centre, 1 towards the mobile (ForwardSM only)
     * @param appContextId       21 short-message MO relay, 25 MT relay (ForwardSM only)
     * @param out                at least {@value #OUTPUT_SIZE} octets; receives the whole output buffer
     * @return 1 when a text was rendered into out, else 0 (out then holds "MAP Decode Error"
     *         when the parameter did not decode, or the previous call's buffer)
     */
    public native byte In_Decode(byte[] param, int componentType, int opcode, int version, int length,
                                 int componentDirection, int appContextId, byte[] out);

    /** {@link #In_Decode} over the whole of param, serialized with every other call of this method. */
    public byte decode(byte[] param, int componentType, int opcode, int version, int componentDirection,
                       int appContextId, byte[] out) {
        synchronized (getMtpMapDecode.class) {
            return In_Decode(param, componentType, opcode, version, param.length, componentDirection,
                             appContextId, out);
        }
    }

    /**
     * The text in out up to its first zero octet, one character per octet (ISO-8859-1),
     * so that raw octets such as IMSI digits come back unchanged.
     */
    public static String text(byte[] out) {
        int end = 0;
        while (end < out.length && out[end] != 0) {
            end++;
        }
        return new String(out, 0, end, StandardCharsets.ISO_8859_1);
    }
}
