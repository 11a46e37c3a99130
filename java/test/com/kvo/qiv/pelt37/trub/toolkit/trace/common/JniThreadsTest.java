package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import static com.kvo.qiv.pelt37.trub.toolkit.trace.common.TestSupport.*;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Many threads calling at once, for a few seconds (-Dmapdecode.test.seconds, default 3): each
 * call over a mix of rendering, failing and non-rendering parameters gives what it gives on one
 * thread, and each thread's whole output buffer, stale tail included, holds its own texts only.
 *
 * <ul>
 *   <li>eight raw threads call In_Decode in an order of their own and compare every whole
 *       output array with a model of their own buffer: the texts they wrote, over zeros;
 *   <li>four threads compare MapDecoder results with the results on one thread;
 *   <li>one thread keeps starting short-lived threads, whose first buffer must be all zero;
 *   <li>the main thread's own buffer is the same after the run as before it.
 * </ul>
 */
public final class JniThreadsTest {

    static final int RAW_THREADS = 8;
    static final int FACADE_THREADS = 4;

    static final String MO_FSM = "30 1C 84 05 91 78 56 34 12 82 05 91 21 43 65 F7 04 0C 11 05 04 91 21 43 00 00 A7"
            + " 02 C8 34";
    static final String MT_FSM = "30 29 80 08 62 02 11 32 54 76 98 F0 84 05 91 78 56 34 12 04 16 04 07 91 21 43 65"
            + " F7 00 00 52 60 10 21 03 54 00 05 C8 32 9B FD 06";
    static final String SRI_SM_RES = "30 20 04 08 62 02 11 32 54 76 98 F0 A0 14 81 05 91 78 56 34 12 04 04 00 00"
            + " 00 07 A6 05 81 03 91 78 56";
    static final String RSMDS = "30 14 04 05 91 21 43 65 F7 04 05 91 67 45 23 F1 0A 01 01 85 01 06";

    /** The mix: texts of many lengths, failures and calls that write nothing. */
    static List<Call> mix() {
        List<Call> c = new ArrayList<>();
        c.add(new Call("SRI-SM request", INVOKE, 45, SRI_SM_ARG));
        c.add(new Call("SRI-SM result", RESULT, 45, SRI_SM_RES));
        c.add(new Call("SRI-SM result, not last", RESULT_NOT_LAST, 45, SRI_SM_RES));
        c.add(new Call("MO-ForwardSM", INVOKE, 46, MO_FSM));
        c.add(new Call("MT-ForwardSM", INVOKE, 44, MT_FSM));
        c.add(new Call("MO-ForwardSM v2, MT context", INVOKE, 46, MO_FSM).withVersion(2).withHints(0, 25));
        c.add(new Call("ReportSM-DeliveryStatus v2", INVOKE, 47, RSMDS).withVersion(2));
        c.add(new Call("ReportSM-DeliveryStatus v1", INVOKE, 47, RSMDS).withVersion(1));
        c.add(new Call("ReportSM-DeliveryStatus result", RESULT, 47, "30 00"));
        c.add(new Call("InformSC", INVOKE, 63, "30 04 03 02 06 40").withVersion(2));
        c.add(new Call("opcode 150", INVOKE, 150, ANY));
        c.add(new Call("AlertSC without SC address", INVOKE, 64, "30 07 04 05 91 21 43 65 F7").withVersion(2));
        c.add(new Call("SRI-SM request cut short", hex(SRI_SM_ARG), INVOKE, 45, 3, 10, 0, 0));
        c.addAll(writesNothing());
        return c;
    }

    /** What one call does to its thread's buffer: its result and the octets it writes, if any. */
    static final class Effect {
        final byte result;
        final byte[] written;  // the text and its zero; null when nothing is written

        Effect(byte result, byte[] written) {
            this.result = result;
            this.written = written;
        }

        void applyTo(byte[] buffer) {
            if (written != null) {
                System.arraycopy(written, 0, buffer, 0, written.length);
            }
        }
    }

    /**
     * The effect of c on one thread: run over two different texts, it writes when the buffer
     * changes over either of them.
     */
    static Effect effectOf(Call c) {
        boolean writes = false;
        Outcome o = null;
        for (Call prime : new Call[] {new Call("SRI-SM", INVOKE, 45, SRI_SM_ARG),
                                      new Call("RSMDS result", RESULT, 47, "30 00")}) {
            byte[] before = prime.run().out;
            o = c.run();
            writes |= !Arrays.equals(before, o.out);
        }
        if (!writes) {
            return new Effect(o.result, null);
        }
        int n = 0;
        while (o.out[n] != 0) {
            n++;
        }
        return new Effect(o.result, Arrays.copyOf(o.out, n + 1));
    }

    public static void main(String[] args) throws Exception {
        TestSupport t = TestSupport.start();
        final long millis = (long) (1000 * Double.parseDouble(System.getProperty("mapdecode.test.seconds", "3")));
        final List<Call> calls = mix();
        final Effect[] effects = new Effect[calls.size()];
        final MapDecoder.Result[] results = new MapDecoder.Result[calls.size()];
        for (int i = 0; i < calls.size(); i++) {
            effects[i] = effectOf(calls.get(i));
            Call c = calls.get(i);
            results[i] = c.length == c.param.length && c.length <= MapDecoder.MAX_PARAMETER
                    ? MapDecoder.decode(c.componentType, c.opcode, c.version, c.param, c.direction, c.context)
                    : null;
        }
        t.test("the mix renders, fails and writes nothing", () -> {
            int rendered = 0;
            int failed = 0;
            int nothing = 0;
            for (Effect e : effects) {
                if (e.result == 1) {
                    rendered++;
                } else if (e.written != null) {
                    failed++;
                } else {
                    nothing++;
                }
            }
            check(rendered >= 8 && failed >= 3 && nothing >= 8,
                    "rendered " + rendered + ", failed " + failed + ", nothing " + nothing);
        });

        // The main thread's buffer, which no other thread may touch.
        final byte[] mine = new Call("MT-ForwardSM", INVOKE, 44, MT_FSM).run().out;

        final AtomicBoolean stop = new AtomicBoolean();
        final AtomicLong wrong = new AtomicLong();
        final AtomicLong total = new AtomicLong();
        final List<String> firstFaults = new ArrayList<>();
        final List<Thread> threads = new ArrayList<>();
        final CountDownLatch start = new CountDownLatch(1);

        for (int k = 0; k < RAW_THREADS; k++) {
            final long seed = 1000 + k;
            threads.add(new Thread(() -> {
                Random random = new Random(seed);
                byte[] model = new byte[SIZE];  // a new thread's buffer is all zero
                byte[] out = new byte[SIZE];
                long n = 0;
                long bad = 0;
                await(start);
                while (!stop.get()) {
                    int i = random.nextInt(calls.size());
                    Call c = calls.get(i);
                    Arrays.fill(out, GARBAGE);
                    byte r = LIB.In_Decode(c.param, c.componentType, c.opcode, c.version, c.length, c.direction,
                            c.context, out);
                    effects[i].applyTo(model);
                    n++;
                    if (r != effects[i].result || !Arrays.equals(model, out)) {
                        bad++;
                        fault(firstFaults, "raw thread " + seed + ", call " + n + " (" + c.name + "): result " + r
                                + ", text \"" + escape(getMtpMapDecode.text(out)) + "\"");
                        System.arraycopy(out, 0, model, 0, SIZE);  // go on from what the buffer holds
                    }
                }
                total.addAndGet(n);
                wrong.addAndGet(bad);
            }, "raw-" + k));
        }
        for (int k = 0; k < FACADE_THREADS; k++) {
            final long seed = 2000 + k;
            threads.add(new Thread(() -> {
                Random random = new Random(seed);
                long n = 0;
                long bad = 0;
                await(start);
                while (!stop.get()) {
                    int i = random.nextInt(calls.size());
                    Call c = calls.get(i);
                    if (results[i] == null) {
                        continue;
                    }
                    MapDecoder.Result r = MapDecoder.decode(c.componentType, c.opcode, c.version, c.param,
                            c.direction, c.context);
                    n++;
                    if (!r.equals(results[i])) {
                        bad++;
                        fault(firstFaults, "facade thread " + seed + " (" + c.name + "): " + r + ", expected "
                                + results[i]);
                    }
                }
                total.addAndGet(n);
                wrong.addAndGet(bad);
            }, "facade-" + k));
        }
        final AtomicLong shortLived = new AtomicLong();
        threads.add(new Thread(() -> {
            await(start);
            while (!stop.get()) {
                Thread s = new Thread(() -> {
                    long bad = 0;
                    if (!Arrays.equals(new byte[SIZE], currentBuffer())) {
                        bad++;
                        fault(firstFaults, "a new thread's buffer is not all zero");
                    }
                    Outcome o = new Call("SRI-SM", INVOKE, 45, SRI_SM_ARG).run();
                    byte[] model = new byte[SIZE];
                    effects[0].applyTo(model);
                    if (o.result != 1 || !Arrays.equals(model, o.out)) {
                        bad++;
                        fault(firstFaults, "short-lived thread: \"" + escape(o.text()) + "\"");
                    }
                    total.addAndGet(2);
                    wrong.addAndGet(bad);
                });
                s.start();
                try {
                    s.join();
                } catch (InterruptedException e) {
                    return;
                }
                shortLived.incrementAndGet();
            }
        }, "spawner"));

        for (Thread th : threads) {
            th.start();
        }
        long t0 = System.nanoTime();
        start.countDown();
        Thread.sleep(millis);
        stop.set(true);
        for (Thread th : threads) {
            th.join();
        }
        double seconds = (System.nanoTime() - t0) / 1e9;
        System.out.printf("%d calls on %d threads and %d short-lived ones in %.1f s, %d wrong%n", total.get(),
                RAW_THREADS + FACADE_THREADS, shortLived.get(), seconds, wrong.get());
        for (String f : firstFaults) {
            System.out.println("  " + f);
        }

        t.test("every concurrent answer is the one-thread answer", () -> {
            equal(0, wrong.get(), "wrong answers out of " + total.get());
            check(total.get() > 10_000, "calls made: " + total.get());
            check(shortLived.get() > 0, "short-lived threads: " + shortLived.get());
        });
        t.test("the main thread's buffer is its own", () -> sameBuffer(mine, currentBuffer(), "main buffer"));

        System.exit(t.finish());
    }

    private static void fault(List<String> faults, String what) {
        synchronized (faults) {
            if (faults.size() < 10) {
                faults.add(what);
            }
        }
    }

    private static void await(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private JniThreadsTest() {
    }
}
