import com.kvo.qiv.pelt37.trub.toolkit.trace.common.MapDecoder;
import com.kvo.qiv.pelt37.trub.toolkit.trace.common.getMtpMapDecode;

import java.io.File;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.jar.Attributes;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/**
 * A program with only the jar (mapdecode.jar, or the release's mapdecode-VERSION.jar) on its
 * class path, no library path and no property, compiled against it and run from its source
 * file: the jar loads its own native library, decodes and shows a record, its manifest names
 * the version, the module and native access, and it carries its Maven metadata. Each
 * PLATFORM=FILE names another platform's library, which the jar must carry byte for byte (the
 * release carries them all); the jar's index of platforms must name exactly what it carries.
 *
 *   java -cp mapdecode.jar JarOnlyTest.java VERSION BUILT_LIBRARY [PLATFORM=FILE...]
 */
public final class JarOnlyTest {

    static final String NATIVE = "com/kvo/qiv/pelt37/trub/toolkit/trace/common/native/";
    static final String MAVEN = "META-INF/maven/com.kvo.qiv.pelt37.trub.toolkit.trace/mapdecode/";
    static final byte[] UPDATE_LOCATION = {0x30, 0x19, 0x04, 0x05, 0x11, 0x11, 0x21, 0x22, 0x22, (byte) 0x81, 0x04,
        (byte) 0x91, 0x22, 0x22, (byte) 0xF8, 0x04, 0x04, (byte) 0x91, 0x22, 0x22, (byte) 0xF9, (byte) 0xA6, 0x04,
        (byte) 0x85, 0x02, 0x03, (byte) 0x80};
    static final byte[] SRI_SM_ARG = {0x30, 0x16, (byte) 0x80, 0x05, (byte) 0x91, 0x21, 0x43, 0x65, (byte) 0xF7,
        (byte) 0x81, 0x01, 0x00, (byte) 0x82, 0x05, (byte) 0x91, 0x78, 0x56, 0x34, 0x12, (byte) 0x85, 0x01, 0x21,
        (byte) 0x87, 0x00};
    static final String SRI_SM_ARG_TEXT = "SendRoutingInfoForSMReq$Numbering Plan Indicator:1$Nature of Address:1"
            + "$Extension:1$msISDN:1234567$sm-rp-pri:0$Numbering Plan Indicator:1$Nature of Address:1$Extension:1"
            + "$Service Center Address:87654321$TeleService:33$GPRS Supported";

    static final List<String> failures = new ArrayList<>();

    static void check(boolean ok, String what) {
        if (!ok) {
            failures.add(what);
            System.out.println("FAIL " + what);
        }
    }

    public static void main(String[] args) throws Exception {
        String version = args[0];
        byte[] built = Files.readAllBytes(Paths.get(args[1]));
        java.util.Map<String, byte[]> others = new java.util.TreeMap<>();
        for (int i = 2; i < args.length; i++) {
            String platform = args[i].substring(0, args[i].indexOf('='));
            String file = args[i].substring(args[i].indexOf('=') + 1);
            check(new File(file).isFile(), "the release's " + platform + " library " + file + " exists");
            if (new File(file).isFile()) {
                others.put(platform, Files.readAllBytes(Paths.get(file)));
            }
        }
        String jarPath = System.getProperty("java.class.path");
        check(!jarPath.contains(File.pathSeparator)
                && (jarPath.endsWith("mapdecode.jar") || jarPath.endsWith("mapdecode-" + version + ".jar")),
                "class path is the jar alone: " + jarPath);
        check(System.getProperty(getMtpMapDecode.LIBRARY_PROPERTY) == null, "no library property");
        File tmp = new File(System.getProperty("java.io.tmpdir"));
        List<String> before = Arrays.asList(tmp.list());

        getMtpMapDecode.load();
        byte[] out = new byte[getMtpMapDecode.OUTPUT_SIZE];
        byte r = new getMtpMapDecode().In_Decode(SRI_SM_ARG, getMtpMapDecode.INVOKE, 45, 3, SRI_SM_ARG.length, 0, 0,
                out);
        check(r == 1 && getMtpMapDecode.text(out).equals(SRI_SM_ARG_TEXT),
                "In_Decode: " + r + " " + getMtpMapDecode.text(out));
        MapDecoder.Result result = MapDecoder.decode(getMtpMapDecode.INVOKE, 45, 3, SRI_SM_ARG);
        check(result.rendered() && result.text().equals(SRI_SM_ARG_TEXT), "MapDecoder: " + result);
        MapDecoder.View view = MapDecoder.view(getMtpMapDecode.INVOKE, 2, 3, UPDATE_LOCATION);
        check(view.status() == 0 && view.json().contains("\"imsiDigits\":\"1111122222\""), "view: " + view);

        // Loaded from a private copy, which is gone again.
        boolean copy = false;
        for (String line : Files.readAllLines(Paths.get("/proc/self/maps"))) {
            if (line.contains("libmapdecode.so")) {
                copy |= line.contains(tmp.getCanonicalPath() + File.separator + "mapdecode-")
                        && line.endsWith(" (deleted)");
                check(copy, "mapped: " + line);
            }
        }
        check(copy, "the library is mapped from a copy in " + tmp);
        check(Arrays.asList(tmp.list()).equals(before), "left in " + tmp + ": " + Arrays.asList(tmp.list()));

        try (JarFile jar = new JarFile(jarPath)) {
            Attributes main = jar.getManifest().getMainAttributes();
            check(version.equals(main.getValue("Implementation-Version")),
                    "Implementation-Version " + main.getValue("Implementation-Version"));
            check("com.kvo.qiv.pelt37.trub.toolkit.trace.common".equals(main.getValue("Automatic-Module-Name")),
                    "Automatic-Module-Name " + main.getValue("Automatic-Module-Name"));
            check(version.equals(getMtpMapDecode.class.getPackage().getImplementationVersion()),
                    "package version " + getMtpMapDecode.class.getPackage().getImplementationVersion());

            check("ALL-UNNAMED".equals(main.getValue("Enable-Native-Access")),
                    "Enable-Native-Access " + main.getValue("Enable-Native-Access"));

            JarEntry so = jar.getJarEntry(NATIVE + "linux-x86-64/libmapdecode.so");
            check(so != null && Arrays.equals(read(jar, so), built), "the jar carries the built libmapdecode.so");
            for (java.util.Map.Entry<String, byte[]> other : others.entrySet()) {
                String file = other.getKey().startsWith("windows-") ? "mapdecode.dll" : "libmapdecode.so";
                JarEntry e = jar.getJarEntry(NATIVE + other.getKey() + "/" + file);
                check(e != null && Arrays.equals(read(jar, e), other.getValue()),
                        "the jar carries the built " + other.getKey() + " library");
            }
            for (String name : new String[] {"pom.xml", "pom.properties"}) {
                JarEntry e = jar.getJarEntry(MAVEN + name);
                String text = e != null ? new String(read(jar, e), "UTF-8") : "";
                check(text.contains(version) && text.contains("mapdecode"), MAVEN + name + ": " + text);
            }
            // The index names every platform directory, and no other.
            List<String> carried = new ArrayList<>();
            for (java.util.Enumeration<JarEntry> en = jar.entries(); en.hasMoreElements(); ) {
                String name = en.nextElement().getName();
                if (name.startsWith(NATIVE) && !name.endsWith("/") && name.indexOf('/', NATIVE.length()) > 0) {
                    carried.add(name.substring(NATIVE.length(), name.indexOf('/', NATIVE.length())));
                }
            }
            java.util.Collections.sort(carried);
            JarEntry index = jar.getJarEntry(NATIVE + "platforms.txt");
            List<String> listed = new ArrayList<>();
            if (index != null) {
                for (String line : new String(read(jar, index), "UTF-8").split("\n")) {
                    if (!line.trim().isEmpty()) {
                        listed.add(line.trim());
                    }
                }
            }
            check(listed.equals(carried), "platforms.txt lists " + listed + ", the jar carries " + carried);
            System.out.println("the jar carries: " + carried);
        }

        System.out.println((failures.isEmpty() ? 1 : 0) + " passed, " + (failures.isEmpty() ? 0 : 1) + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    static byte[] read(JarFile jar, JarEntry e) throws Exception {
        try (InputStream in = jar.getInputStream(e)) {
            java.io.ByteArrayOutputStream b = new java.io.ByteArrayOutputStream();
            byte[] buf = new byte[65536];
            for (int n; (n = in.read(buf)) > 0; ) {
                b.write(buf, 0, n);
            }
            return b.toByteArray();
        }
    }

    private JarOnlyTest() {
    }
}
