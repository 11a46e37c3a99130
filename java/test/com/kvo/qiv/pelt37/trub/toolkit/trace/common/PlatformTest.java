package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import java.util.ArrayList;
import java.util.List;

/**
 * The platform names the loader looks for, from the os.name and os.arch values that JVMs
 * report, and the jar's index of the platforms it carries (run with the jar on the class path).
 */
public final class PlatformTest {

    public static void main(String[] args) {
        String[][] cases = {
            {"Linux", "amd64", "linux-x86-64"},
            {"Linux", "x86_64", "linux-x86-64"},
            {"Linux", "aarch64", "linux-aarch64"},
            {"Linux", "arm64", "linux-aarch64"},
            {"Windows 10", "x86", "windows-x86"},
            {"Windows Server 2019", "i386", "windows-x86"},
            {"Windows 11", "amd64", "windows-x86-64"},
            {"Windows 11", "aarch64", "windows-aarch64"},
            {"Linux", "riscv64", "linux-riscv64"},
            {"Mac OS X", "aarch64", "macosx-aarch64"},
            {"SunOS", "sparcv9", "sunos-sparcv9"},
        };
        List<String> failures = new ArrayList<>();
        for (String[] c : cases) {
            String got = getMtpMapDecode.platform(c[0], c[1]);
            if (!got.equals(c[2])) {
                failures.add(c[0] + "/" + c[1] + ": " + got + ", expected " + c[2]);
            }
        }
        List<String> carried = getMtpMapDecode.carriedPlatforms();
        if (!carried.contains("linux-x86-64")) {
            failures.add("the jar's index does not name linux-x86-64: " + carried);
        }
        for (String f : failures) {
            System.out.println("FAIL " + f);
        }
        System.out.println((failures.isEmpty() ? 1 : 0) + " passed, " + (failures.isEmpty() ? 0 : 1) + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private PlatformTest() {
    }
}
