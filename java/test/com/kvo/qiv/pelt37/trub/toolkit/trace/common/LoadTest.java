package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Where getMtpMapDecode.load() finds the native library. Each run is a JVM of its own, set up
 * by CTest so that one place works (or none); the argument says which:
 *
 * <ul>
 *   <li>{@code file=PATH}: that file is loaded (the property, or java.library.path);
 *   <li>{@code bundled}: the jar's copy, from a new directory under java.io.tmpdir, which is
 *       gone again once the library is loaded;
 *   <li>{@code fails}: one UnsatisfiedLinkError names all three places and why each failed, the
 *       platform it looked for and the platforms the jar carries (none, or this build's).
 * </ul>
 *
 * Which file the process mapped is read from /proc/self/maps.
 */
public final class LoadTest {

    public static void main(String[] args) throws IOException {
        String expect = args[0];
        File tmp = new File(System.getProperty("java.io.tmpdir"));
        List<String> before = list(tmp);
        List<String> failures = new ArrayList<>();

        UnsatisfiedLinkError error = null;
        try {
            getMtpMapDecode.load();
        } catch (UnsatisfiedLinkError e) {
            error = e;
        }

        if (expect.equals("fails")) {
            if (error == null) {
                failures.add("load() succeeded");
            } else {
                String m = error.getMessage();
                System.out.println(m);
                String[] places = {
                    "1. -Dmapdecode.library=" + System.getProperty("mapdecode.library") + ": ",
                    "2. System.loadLibrary(\"mapdecode\") on java.library.path="
                            + System.getProperty("java.library.path") + ": ",
                    "3. the copy bundled in the jar, resource /com/kvo/qiv/pelt37/trub/toolkit/trace/common/native/"
                            + getMtpMapDecode.platform() + "/" + System.mapLibraryName("mapdecode")
                            + ": not in the jar (no native library for " + getMtpMapDecode.platform()
                            + "; the jar carries " + carried() + ")",
                };
                for (String p : places) {
                    if (!m.contains(p)) {
                        failures.add("the message does not name \"" + p + "\"");
                    }
                }
                if (error.getSuppressed().length != 3) {
                    failures.add("causes attached: " + error.getSuppressed().length + ", expected 3");
                }
            }
            // A later call tries again and fails the same way.
            try {
                getMtpMapDecode.load();
                failures.add("the second load() succeeded");
            } catch (UnsatisfiedLinkError e) {
                if (!e.getMessage().equals(error == null ? null : error.getMessage())) {
                    failures.add("the second load() gave another message: " + e.getMessage());
                }
            }
        } else if (error != null) {
            failures.add("load() failed: " + error.getMessage());
        } else {
            List<String> mapped = mappedLibraries();
            if (expect.startsWith("file=")) {
                String file = new File(expect.substring(5)).getCanonicalPath();
                if (!mapped.equals(Arrays.asList(file))) {
                    failures.add("mapped " + mapped + ", expected " + file);
                }
            } else {
                String prefix = tmp.getCanonicalPath() + File.separator + "mapdecode-";
                if (mapped.size() != 1 || !mapped.get(0).startsWith(prefix)
                        || !mapped.get(0).endsWith(File.separator + "libmapdecode.so (deleted)")) {
                    failures.add("mapped " + mapped + ", expected a deleted copy under " + prefix);
                }
                if (!list(tmp).equals(before)) {
                    failures.add("the temporary directory now holds " + list(tmp) + ", before " + before);
                }
            }
            byte[] sri = TestSupport.hex(TestSupport.SRI_SM_ARG);
            byte[] out = new byte[getMtpMapDecode.OUTPUT_SIZE];
            byte r = new getMtpMapDecode().decode(sri, getMtpMapDecode.INVOKE, 45, 3, 0, 0, out);
            if (r != 1 || !getMtpMapDecode.text(out).equals(TestSupport.SRI_SM_ARG_TEXT)) {
                failures.add("decode gave " + r + " \"" + getMtpMapDecode.text(out) + "\"");
            }
            getMtpMapDecode.load();  // a second call does nothing
            if (mappedLibraries().size() != 1) {
                failures.add("mapped after a second load(): " + mappedLibraries());
            }
        }

        for (String f : failures) {
            System.out.println("FAIL " + expect + ": " + f);
        }
        System.out.println((failures.isEmpty() ? 1 : 0) + " passed, " + (failures.isEmpty() ? 0 : 1) + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    /** The platforms the jar on the class path carries, as the failure message lists them. */
    static String carried() {
        List<String> p = getMtpMapDecode.carriedPlatforms();
        return p.isEmpty() ? "none" : String.join(", ", p);
    }

    /** The distinct libmapdecode files the process has mapped, as /proc/self/maps names them. */
    static List<String> mappedLibraries() throws IOException {
        List<String> files = new ArrayList<>();
        for (String line : Files.readAllLines(Paths.get("/proc/self/maps"), StandardCharsets.UTF_8)) {
            int slash = line.indexOf('/');
            if (slash < 0 || !line.contains("libmapdecode.so")) {
                continue;
            }
            String file = line.substring(slash);
            if (!files.contains(file)) {
                files.add(file);
            }
        }
        return files;
    }

    private static List<String> list(File dir) {
        String[] names = dir.list();
        List<String> l = new ArrayList<>(names == null ? Arrays.<String>asList() : Arrays.asList(names));
        java.util.Collections.sort(l);
        return l;
    }

    private LoadTest() {
    }
}
