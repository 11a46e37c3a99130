package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import static com.kvo.qiv.pelt37.trub.toolkit.trace.common.TestSupport.*;

import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * MapDecoder.view and writeView against the command line's {@code --json} for the same cases:
 * every fixture of tests/fixtures.h, every opcode in every component type, and mutated
 * parameters. Also the array too small at every size, and views from several threads at once.
 *
 * <p>Arguments: the command-line decoder and tests/fixtures.h.
 */
public final class ViewTest {

    /** One case, as a batch line of the command line takes it. */
    static final class Case {
        final int type;
        final int opcode;
        final int version;
        final int direction;
        final int context;
        final byte[] param;

        Case(int type, int opcode, int version, int direction, int context, byte[] param) {
            this.type = type;
            this.opcode = opcode;
            this.version = version;
            this.direction = direction;
            this.context = context;
            this.param = param;
        }

        String batchLine() {
            StringBuilder b = new StringBuilder();
            b.append(type).append(' ').append(opcode).append(' ').append(version).append(' ').append(direction)
                    .append(' ').append(context).append(' ');
            for (byte o : param) {
                b.append(String.format("%02x", o & 0xFF));
            }
            return b.toString();
        }

        MapDecoder.View view() {
            return MapDecoder.view(type, opcode, version, param, direction, context);
        }

        MapDecoder.Result decode() {
            return MapDecoder.decode(type, opcode, version, param, direction, context);
        }

        @Override
        public String toString() {
            return batchLine();
        }
    }

    static final Pattern FIXTURE = Pattern.compile(
            "\\{\"(\\w+)\", (kArg|kRes), (\\d+), (\\d), \"([0-9a-fA-F]*)\", ");

    /** Every fixture, ForwardSM ones with each direction hint and context. */
    static List<Case> fixtures(Path header) throws Exception {
        List<Case> cases = new ArrayList<>();
        Matcher m = FIXTURE.matcher(new String(Files.readAllBytes(header), StandardCharsets.UTF_8));
        while (m.find()) {
            byte[] p = hex(m.group(5));
            if (p.length == 0 || p.length > MapDecoder.MAX_PARAMETER) {
                continue;  // a batch line needs a parameter; MapDecoder decodes at most 255 octets
            }
            int type = m.group(2).equals("kArg") ? INVOKE : RESULT;
            int opcode = Integer.parseInt(m.group(3));
            int version = Integer.parseInt(m.group(4));
            cases.add(new Case(type, opcode, version, 0, 0, p));
            if (opcode == 44 || opcode == 46) {
                cases.add(new Case(type, opcode, version, 1, 25, p));
                cases.add(new Case(type, opcode, version, 2, 21, p));
            }
        }
        return cases;
    }

    /** Every opcode in each component type (one that decodes nothing too), over a few parameters. */
    static List<Case> everyOpcode(List<Case> fixtures) {
        List<Case> cases = new ArrayList<>();
        int[] types = {INVOKE, RESULT, RESULT_NOT_LAST, 0xA3};
        for (int opcode = 0; opcode < 256; opcode++) {
            for (int type : types) {
                cases.add(new Case(type, opcode, 3, 0, 0, hex("30 00")));
                for (int k = 0; k < 3; k++) {
                    Case f = fixtures.get((opcode * 7 + type * 3 + k * 101) % fixtures.size());
                    cases.add(new Case(type, opcode, 1 + (opcode + k) % 3, 0, 0, f.param));
                }
            }
        }
        return cases;
    }

    /** Each fixture cut, with octets changed, and with octets inserted (a fixed seed). */
    static List<Case> mutated(List<Case> fixtures) {
        Random random = new Random(19);
        List<Case> cases = new ArrayList<>();
        for (Case f : fixtures) {
            for (int k = 0; k < 8; k++) {
                byte[] p = f.param.clone();
                switch (k % 3) {
                    case 0:
                        p = Arrays.copyOf(p, 1 + random.nextInt(p.length));
                        break;
                    case 1:
                        for (int i = 0; i < 1 + random.nextInt(3); i++) {
                            p[random.nextInt(p.length)] = (byte) random.nextInt(256);
                        }
                        break;
                    default:
                        if (p.length < MapDecoder.MAX_PARAMETER) {
                            int at = random.nextInt(p.length + 1);
                            byte[] q = new byte[p.length + 1];
                            System.arraycopy(p, 0, q, 0, at);
                            q[at] = (byte) random.nextInt(256);
                            System.arraycopy(p, at, q, at + 1, p.length - at);
                            p = q;
                        }
                        break;
                }
                cases.add(new Case(f.type, f.opcode, f.version, f.direction, f.context, p));
            }
        }
        return cases;
    }

    /** The command line's --json lines for the cases, in order. */
    static List<String> cliViews(String cli, List<Case> cases) throws Exception {
        File batch = File.createTempFile("mapdecode-view", ".txt");
        try {
            List<String> lines = new ArrayList<>();
            for (Case c : cases) {
                lines.add(c.batchLine());
            }
            Files.write(batch.toPath(), lines, StandardCharsets.US_ASCII);
            Process p = new ProcessBuilder(cli, "--batch", batch.getPath(), "--json")
                    .redirectError(ProcessBuilder.Redirect.INHERIT).start();
            List<String> out = new ArrayList<>();
            try (BufferedReader r = new BufferedReader(new InputStreamReader(p.getInputStream(),
                    StandardCharsets.UTF_8))) {
                for (String line; (line = r.readLine()) != null; ) {
                    out.add(line);
                }
            }
            equal(0, p.waitFor(), "mapdecode --batch exit status");
            equal(cases.size(), out.size(), "lines from mapdecode --batch");
            return out;
        } finally {
            Files.delete(batch.toPath());
        }
    }

    /** The "status" member of a view line: its number, 0 for null. */
    static int statusOf(String json) {
        Matcher m = Pattern.compile(",\"status\":(\\d+|null),\"error\":").matcher(json);
        check(m.find(), "no status in " + json);
        return m.group(1).equals("null") ? 0 : Integer.parseInt(m.group(1));
    }

    static void sameAsCli(List<Case> cases, List<String> expected) {
        int differences = 0;
        String first = null;
        for (int i = 0; i < cases.size(); i++) {
            Case c = cases.get(i);
            MapDecoder.View v = c.view();
            MapDecoder.Result r = c.decode();
            String why = null;
            if (!v.json().equals(expected.get(i))) {
                why = "json " + v.json() + " but mapdecode --json " + expected.get(i);
            } else if (v.status() != statusOf(expected.get(i))) {
                why = "status " + v.status();
            } else if (v.result() != r.result() || !v.text().equals(r.text())) {
                why = "result/text " + v.result() + " " + v.text() + " but decode " + r;
            } else if ((v.status() == 0) != (v.error() == null)) {
                why = "status " + v.status() + " with error " + v.error();
            }
            if (why != null && differences++ == 0) {
                first = c + ": " + why;
            }
        }
        check(differences == 0, differences + " of " + cases.size() + " differ, first " + first);
    }

    public static void main(String[] args) throws Exception {
        TestSupport t = TestSupport.start();
        final String cli = args[0];
        final List<Case> fixtures = fixtures(new File(args[1]).toPath());
        check(fixtures.size() > 100, "fixtures read from " + args[1] + ": " + fixtures.size());

        t.test("every fixture: the view is mapdecode --json", () -> sameAsCli(fixtures, cliViews(cli, fixtures)));
        t.test("every opcode and component type", () -> {
            List<Case> cases = everyOpcode(fixtures);
            sameAsCli(cases, cliViews(cli, cases));
        });
        t.test("mutated parameters", () -> {
            List<Case> cases = mutated(fixtures);
            sameAsCli(cases, cliViews(cli, cases));
        });

        t.test("an updateLocation's IMSI and a rejected parameter", () -> {
            MapDecoder.View ul = MapDecoder.view(INVOKE, 2, 3, hex(UPDATE_LOCATION));
            equal(0, ul.status(), "status");
            check(ul.error() == null, "error " + ul.error());
            equal("", ul.text(), "text");
            check(ul.json().contains("\"record\":\"UpdateLocationArg\"") && ul.json().contains(
                    "\"imsiDigits\":\"1111122222\""), "json " + ul.json());
            MapDecoder.View bad = MapDecoder.view(RESULT, 45, 3, hex("30 0E 04 08 62 02 11 32 54 76 98 F0 A2 02 81 00"));
            equal(0, bad.result(), "result");
            equal(0xF5, bad.status(), "status");
            equal("BER_ERR_MISSING", bad.error(), "error");
            equal("MAP Decode Error", bad.text(), "text");
            check(bad.json().contains("\"at\":12,\"fields\":null}"), "json " + bad.json());
        });
        t.test("no earlier call shows through: nothing written after a failure", () -> {
            MapDecoder.view(INVOKE, 150, 3, hex(ANY));
            MapDecoder.View v = MapDecoder.view(INVOKE, 48, 3, hex(BARE_IMSI));
            equal(0, v.result(), "result");
            equal("", v.text(), "text");
            check(v.json().startsWith("{\"result\":0,\"text\":null,"), "json " + v.json());
            MapDecoder.View empty = MapDecoder.view(INVOKE, 45, 3, new byte[0]);
            check(empty.json().endsWith("\"entry\":null,\"slot\":null,\"decoder\":null,\"record\":null,"
                    + "\"status\":null,\"error\":null,\"at\":null,\"fields\":null}"), "json " + empty.json());
            equal(0, empty.status(), "status of length 0");
        });
        t.test("raw octets in the text decode as decode's do", () -> {
            byte[] p = hex(MapDecoderTest.SRI_SM_RES);
            equal(MapDecoder.decode(RESULT, 45, 3, p).text(), MapDecoder.view(RESULT, 45, 3, p).text(), "text");
            byte[] ucs2 = hex(MapDecoderTest.MO_FSM_UCS2);
            MapDecoder.View v = MapDecoder.view(INVOKE, 46, 3, ucs2);
            check(v.text().endsWith("$TP-UD:\u00E9\u4E2D"), "text " + escape(v.text()));
        });
        t.test("texts with quotes, backslashes, controls and octets outside ASCII", () -> {
            // UCS-2 user data, rendered as UTF-8: a quote, backslashes (one at the very end, so
            // that the text's closing quote follows escaped backslashes), e-acute, U+0085 (its
            // second octet a C1 control, escaped) and a CJK character.
            String head = "84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04";
            String tpdu = "11 05 04 91 21 43 00 08 A7";
            String[] userData = {"00 22 00 5C 00 E9 00 85 4E 2D 00 61", "00 61 00 22 00 5C 00 5C 00 5C",
                    "00 5C 00 5C 00 22 00 22", "00 E9 00 E9 00 E9 00 E9 00 E9 00 E9 00 E9 00 E9 00 E9 00 E9 00 41"
                    + " 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41"
                    + " 00 41 00 41 00 41 00 41 00 E9"};
            List<Case> cases = new ArrayList<>();
            for (String ud : userData) {
                byte[] data = hex(ud);
                byte[] p = hex(String.format("30 %02X %s %02X %s %02X %s", 16 + 10 + data.length, head,
                        10 + data.length, tpdu, data.length, ud));
                cases.add(new Case(INVOKE, 46, 3, 0, 0, p));
                cases.add(new Case(INVOKE, 46, 3, 0, 21, p));
            }
            cases.add(new Case(RESULT, 45, 3, 0, 0, hex(MapDecoderTest.SRI_SM_RES)));
            sameAsCli(cases, cliViews(cli, cases));
            MapDecoder.View v = cases.get(0).view();
            check(v.text().endsWith("$TP-UD:\"\\\u00E9\u0085\u4E2Da"), "text " + escape(v.text()));
            check(cases.get(2).view().text().endsWith("$TP-UD:a\"\\\\\\"), "text " + escape(cases.get(2).view().text()));
        });
        t.test("a view longer than the first array", () -> {
            for (Case c : fixtures) {
                MapDecoder.View v = c.view();
                if (v.json().length() >= MapDecoder.VIEW_SIZE) {
                    equal(v.json(), c.view().json(), "again, in the grown array");
                    return;
                }
            }
            throw new Failure("no fixture has a view of " + MapDecoder.VIEW_SIZE + " octets or more");
        });

        t.test("writeView: the array too small at every size below the view's", () -> {
            for (String[] c : new String[][] {{"45", SRI_SM_ARG}, {"2", UPDATE_LOCATION}, {"150", ANY}}) {
                byte[] p = hex(c[1]);
                int opcode = Integer.parseInt(c[0]);
                byte[] whole = new byte[1 << 16];
                int n = MapDecoder.writeView(p, INVOKE, opcode, 3, p.length, 0, 0, whole);
                check(n > 0 && n < whole.length && whole[n] == 0, "length " + n);
                for (int size = 0; size <= n; size++) {
                    byte[] out = new byte[size];
                    Arrays.fill(out, GARBAGE);
                    equal(n + 1, MapDecoder.writeView(p, INVOKE, opcode, 3, p.length, 0, 0, out), "size " + size);
                }
                byte[] exact = new byte[n + 1];
                equal(n, MapDecoder.writeView(p, INVOKE, opcode, 3, p.length, 0, 0, exact), "size n + 1");
                check(Arrays.equals(exact, Arrays.copyOf(whole, n + 1)), "the view in an array of its size");
            }
        });
        t.test("writeView: errors raised as In_Decode raises them", () -> {
            byte[] p = hex(SRI_SM_ARG);
            byte[] out = new byte[MapDecoder.VIEW_SIZE];
            expectThrows(NullPointerException.class,
                    () -> MapDecoder.writeView(null, INVOKE, 45, 3, 0, 0, 0, out), "null param");
            expectThrows(NullPointerException.class,
                    () -> MapDecoder.writeView(p, INVOKE, 45, 3, p.length, 0, 0, null), "null out");
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> MapDecoder.writeView(p, INVOKE, 45, 3, p.length + 1, 0, 0, out), "length beyond");
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> MapDecoder.writeView(p, INVOKE, 45, 3, -1, 0, 0, out), "negative length");
            expectThrows(IllegalArgumentException.class,
                    () -> MapDecoder.view(INVOKE, 45, 3, padded(SRI_SM_ARG, 256)), "256 octets");
            int n = MapDecoder.writeView(p, INVOKE, 45, 3, p.length, 0, 0, out);
            equal(MapDecoder.view(INVOKE, 45, 3, p).json(), new String(out, 0, n, StandardCharsets.UTF_8), "raw");
        });

        t.test("views and decodes from twelve threads at once", () -> {
            final List<Case> cases = new ArrayList<>(fixtures);
            cases.addAll(mutated(fixtures).subList(0, 400));
            final List<MapDecoder.View> views = new ArrayList<>();
            final List<MapDecoder.Result> results = new ArrayList<>();
            for (Case c : cases) {
                views.add(c.view());
                results.add(c.decode());
            }
            ExecutorService pool = Executors.newFixedThreadPool(12);
            try {
                List<Future<String>> done = new ArrayList<>();
                for (int w = 0; w < 12; w++) {
                    final int worker = w;
                    done.add(pool.submit(new Callable<String>() {
                        @Override
                        public String call() {
                            Random random = new Random(worker);
                            for (int k = 0; k < 20000; k++) {
                                int i = random.nextInt(cases.size());
                                Case c = cases.get(i);
                                if ((k + worker) % 2 == 0) {
                                    if (!c.view().equals(views.get(i))) {
                                        return "view of " + c;
                                    }
                                } else if (!c.decode().equals(results.get(i))) {
                                    return "decode of " + c;
                                }
                            }
                            return null;
                        }
                    }));
                }
                for (Future<String> f : done) {
                    String difference = f.get();
                    check(difference == null, "differs from one thread's answer: " + difference);
                }
            } finally {
                pool.shutdown();
            }
        });

        System.exit(t.finish());
    }

    static final String UPDATE_LOCATION = "30 19 04 05 11 11 21 22 22 81 04 91 22 22 F8 04 04 91 22 22 F9 A6 04 85"
            + " 02 03 80";

    private ViewTest() {
    }
}
