package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

/**
 * Decodes the parameter of one TCAP component of a GSM MAP dialogue through
 * the native mapdecode library and, for the short-message operations, returns
 * one "$"-separated line of text.
 *
 * <p>Any number of threads may call {@link #In_Decode} at once, through one
 * instance or many: the native library keeps an output buffer (and its read
 * state) per thread, so each call sees only its own thread's earlier texts.
 *
 * <p>For new callers, {@link MapDecoder} returns the outcome as one immutable
 * value.
 */
public class getMtpMapDecode {

    /** Size of the output array that {@link #In_Decode} fills. */
    public static final int OUTPUT_SIZE = 2048;

    /** TCAP component type Invoke: the parameter is an operation's argument. */
    public static final int INVOKE = 0xA1;
    /** TCAP component type ReturnResultLast: the parameter is an operation's result. */
    public static final int RETURN_RESULT_LAST = 0xA2;
    /** TCAP component type ReturnResultNotLast: a segment of an operation's result. */
    public static final int RETURN_RESULT_NOT_LAST = 0xA7;

    /** System property naming the library file that {@link #load()} tries first. */
    public static final String LIBRARY_PROPERTY = "mapdecode.library";

    /** The library's name for System.loadLibrary: libmapdecode.so, mapdecode.dll. */
    static final String LIBRARY_NAME = "mapdecode";

    private static boolean loaded;

    /**
     * Loads the native library from a file path (System.load); later calls do nothing.
     *
     * @param path the absolute path of libmapdecode.so or mapdecode.dll
     */
    public static synchronized void load(String path) {
        if (loaded) {
            return;
        }
        System.load(path);
        loaded = true;
    }

    /**
     * Loads the native library, trying in this order: the file named by the system property
     * {@value #LIBRARY_PROPERTY}, "mapdecode" on java.library.path, and the library this jar
     * carries for the running platform (copied to a private temporary directory and loaded from
     * there). Later calls do nothing.
     *
     * @throws UnsatisfiedLinkError when no place works; its message names every place tried and
     *         why it failed
     */
    public static synchronized void load() {
        if (loaded) {
            return;
        }
        List<String> tried = new ArrayList<>();
        List<Throwable> causes = new ArrayList<>();

        String path = System.getProperty(LIBRARY_PROPERTY);
        if (path == null || path.isEmpty()) {
            tried.add("-D" + LIBRARY_PROPERTY + ": not set");
        } else {
            try {
                System.load(path);
                loaded = true;
                return;
            } catch (UnsatisfiedLinkError | SecurityException e) {
                tried.add("-D" + LIBRARY_PROPERTY + "=" + path + ": " + e.getMessage());
                causes.add(e);
            }
        }

        try {
            System.loadLibrary(LIBRARY_NAME);
            loaded = true;
            return;
        } catch (UnsatisfiedLinkError | SecurityException e) {
            tried.add("System.loadLibrary(\"" + LIBRARY_NAME + "\") on java.library.path="
                    + System.getProperty("java.library.path") + ": " + e.getMessage());
            causes.add(e);
        }

        String resource = bundledResource();
        try {
            loadBundled(resource);
            loaded = true;
            return;
        } catch (UnsatisfiedLinkError | IOException | SecurityException e) {
            tried.add("the copy bundled in the jar, resource " + resource + ": " + e.getMessage());
            causes.add(e);
        }

        StringBuilder message = new StringBuilder("mapdecode: the native library could not be loaded; tried:");
        for (int i = 0; i < tried.size(); i++) {
            message.append("\n  ").append(i + 1).append(". ").append(tried.get(i));
        }
        UnsatisfiedLinkError error = new UnsatisfiedLinkError(message.toString());
        for (Throwable cause : causes) {
            error.addSuppressed(cause);
        }
        throw error;
    }

    /**
     * The running platform as the jar names its native directories: "linux-x86-64",
     * "linux-aarch64", "windows-x86", "windows-x86-64"; other systems get names of the same form
     * (and no bundled library).
     */
    static String platform() {
        return platform(System.getProperty("os.name", ""), System.getProperty("os.arch", ""));
    }

    /** The platform name for the given os.name and os.arch values. */
    static String platform(String osName, String osArch) {
        String os = osName.toLowerCase(Locale.ROOT);
        String arch = osArch.toLowerCase(Locale.ROOT);
        if (os.startsWith("windows")) {
            os = "windows";
        } else if (os.startsWith("linux")) {
            os = "linux";
        } else {
            os = os.replaceAll("[^a-z0-9]+", "");
        }
        if (arch.equals("amd64") || arch.equals("x86_64") || arch.equals("x86-64")) {
            arch = "x86-64";
        } else if (arch.equals("x86") || arch.matches("i[3-6]86")) {
            arch = "x86";
        } else if (arch.equals("aarch64") || arch.equals("arm64")) {
            arch = "aarch64";
        } else {
            arch = arch.replaceAll("[^a-z0-9]+", "-");
        }
        return os + "-" + arch;
    }

    /** Resource that lists, one a line, the platforms whose native library this jar carries. */
    static final String PLATFORMS_RESOURCE = "native/platforms.txt";

    /** The platforms whose native library this jar carries, as its index lists them. */
    static List<String> carriedPlatforms() {
        List<String> platforms = new ArrayList<>();
        InputStream in = getMtpMapDecode.class.getResourceAsStream(PLATFORMS_RESOURCE);
        if (in == null) {
            return platforms;
        }
        try (java.io.BufferedReader r = new java.io.BufferedReader(
                new java.io.InputStreamReader(in, StandardCharsets.UTF_8))) {
            for (String line; (line = r.readLine()) != null; ) {
                if (!line.trim().isEmpty()) {
                    platforms.add(line.trim());
                }
            }
        } catch (IOException e) {
            // An unreadable index names no platform; the load reports its own failure.
        }
        return platforms;
    }

    /** The resource path, in this jar, of the library for the running platform. */
    static String bundledResource() {
        String name = getMtpMapDecode.class.getName();
        String pkg = name.substring(0, name.lastIndexOf('.')).replace('.', '/');
        return "/" + pkg + "/native/" + platform() + "/" + System.mapLibraryName(LIBRARY_NAME);
    }

    /**
     * Copies the bundled library into a new temporary directory that only this user can read
     * and loads it from there. Where the system allows it (not on Windows, where a loaded DLL
     * cannot be removed) the copy is deleted at once: the loaded library no longer needs it.
     */
    private static void loadBundled(String resource) throws IOException {
        InputStream in = getMtpMapDecode.class.getResourceAsStream(resource);
        if (in == null) {
            List<String> carried = carriedPlatforms();
            throw new IOException("not in the jar (no native library for " + platform() + "; the jar carries "
                    + (carried.isEmpty() ? "none" : String.join(", ", carried)) + ")");
        }
        Path dir;
        Path file;
        try {
            dir = Files.createTempDirectory("mapdecode-");
            file = dir.resolve(resource.substring(resource.lastIndexOf('/') + 1));
            Files.copy(in, file);
        } finally {
            in.close();
        }
        try {
            System.load(file.toAbsolutePath().toString());
        } finally {
            try {
                Files.delete(file);
                Files.delete(dir);
            } catch (IOException e) {
                file.toFile().deleteOnExit();
                dir.toFile().deleteOnExit();
            }
        }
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
     * @param out                at least {@value #OUTPUT_SIZE} octets; receives the calling thread's
     *                           whole output buffer
     * @return 1 when a text was rendered into out, else 0 (out then holds "MAP Decode Error"
     *         when the parameter did not decode, or the buffer as this thread's previous call left it)
     */
    public native byte In_Decode(byte[] param, int componentType, int opcode, int version, int length,
                                 int componentDirection, int appContextId, byte[] out);

    /**
     * {@link #In_Decode} over the whole of param.
     *
     * @param param              the parameter octets (ASN.1 BER), at most 255 are decoded
     * @param componentType      0xA1 Invoke, 0xA2 ReturnResultLast, 0xA7 ReturnResultNotLast
     * @param opcode             MAP operation code
     * @param version            MAP application-context version (1, 2 or 3)
     * @param componentDirection 0 towards the service centre, 1 towards the mobile (ForwardSM only)
     * @param appContextId       21 short-message MO relay, 25 MT relay (ForwardSM only)
     * @param out                at least {@value #OUTPUT_SIZE} octets
     * @return the result of {@link #In_Decode}
     */
    public byte decode(byte[] param, int componentType, int opcode, int version, int componentDirection,
                       int appContextId, byte[] out) {
        return In_Decode(param, componentType, opcode, version, param.length, componentDirection, appContextId,
                         out);
    }

    /**
     * The text in out up to its first zero octet, one character per octet (ISO-8859-1),
     * so that raw octets such as IMSI digits come back unchanged.
     *
     * @param out an output array of {@link #In_Decode}
     * @return the text up to the first zero octet
     */
    public static String text(byte[] out) {
        int end = 0;
        while (end < out.length && out[end] != 0) {
            end++;
        }
        return new String(out, 0, end, StandardCharsets.ISO_8859_1);
    }
}
