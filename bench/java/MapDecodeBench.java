// Times the library's JNI entry from Java, one thread: every case of the case
// file (one line each: NAME RESULT COMPONENT OPCODE VERSION DIRECTION CONTEXT
// [HEX]) is warmed up, then called in timed rounds; the best round gives the
// nanoseconds per call. Prints one line per case: "java NAME NS", and
// "javaheap NAME BYTES" with the Java heap octets the thread allocated per
// call during the timed rounds.
//
// With --threads CASE N,N,...: the calls per second of N threads calling at
// once, each with its own arrays, on that case alone; the best of three rounds
// for each N. Prints "threads N CALLS_PER_SECOND".
//
// With --facade: MapDecoder.decode and MapDecoder.view on every case, their
// rounds in turns so that both see the same machine; prints "facade NAME NS"
// and "view NAME NS" (the best round of each) and "viewheap NAME BYTES".
//
//   java -Dmapdecode.library=build/lib/libmapdecode.so -cp build/lib/mapdecode.jar:CLASSES \
//        MapDecodeBench CASEFILE [MILLIS_PER_ROUND] [--threads CASE N,N,... | --facade]
import com.kvo.qiv.pelt37.trub.toolkit.trace.common.MapDecoder;
import com.kvo.qiv.pelt37.trub.toolkit.trace.common.getMtpMapDecode;

import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;

public final class MapDecodeBench {
  private static final class Case {
    String name;
    int result;
    int componentType;
    int opcode;
    int version;
    int direction;
    int context;
    byte[] param;
  }

  private static final int ROUNDS = 7;

  private static volatile long sink;

  public static void main(String[] args) throws IOException, InterruptedException {
    if (args.length < 1) {
      System.err.println("usage: MapDecodeBench CASEFILE [MILLIS_PER_ROUND]");
      System.exit(2);
    }
    final long roundNanos = (args.length > 1 ? Long.parseLong(args[1]) : 200) * 1_000_000L;
    final List<Case> cases = readCases(args[0]);
    getMtpMapDecode.load();
    final getMtpMapDecode decoder = new getMtpMapDecode();
    final byte[] out = new byte[2048];
    if (args.length > 4 && args[2].equals("--threads")) {
      Case c = null;
      for (Case k : cases) if (k.name.equals(args[3])) c = k;
      if (c == null) {
        System.err.println("no case " + args[3]);
        System.exit(2);
      }
      // Warm-up of the threads' loop, so that no figure includes its compilation.
      final byte[] p = c.param.clone();
      final long warmEnd = System.nanoTime() + 3 * roundNanos;
      while (System.nanoTime() < warmEnd) sink += loop(decoder, c, p, out, 1000);
      for (String n : args[4].split(",")) {
        System.out.printf("threads\t%s\t%.0f%n", n, threadRate(decoder, c, Integer.parseInt(n), roundNanos));
      }
      return;
    }

    if (args.length > 2 && args[2].equals("--facade")) {
      facade(cases, roundNanos);
      return;
    }

    for (Case c : cases) {
      final int r = decoder.In_Decode(c.param, c.componentType, c.opcode, c.version, c.param.length, c.direction,
          c.context, out);
      if (r != c.result) {
        System.err.println("case " + c.name + ": result " + r + ", expected " + c.result);
        System.exit(1);
      }
    }
    // Warm-up: every case in turn, so the call site is compiled for all of them.
    final long warmEnd = System.nanoTime() + 3 * roundNanos;
    while (System.nanoTime() < warmEnd) {
      for (Case c : cases) sink += loop(decoder, c, out, 10_000);
    }

    final com.sun.management.ThreadMXBean threads =
        (com.sun.management.ThreadMXBean) ManagementFactory.getThreadMXBean();
    final long self = Thread.currentThread().getId();
    for (Case c : cases) {
      // Calls per round, so that a round lasts about roundNanos.
      int n = 10_000;
      for (;;) {
        final long t0 = System.nanoTime();
        sink += loop(decoder, c, out, n);
        final long dt = System.nanoTime() - t0;
        if (dt >= roundNanos / 4 || n >= (1 << 28)) {
          n = (int) Math.max(10_000, Math.min(1L << 28, (long) n * roundNanos / Math.max(dt, 1)));
          break;
        }
        n *= 4;
      }
      double best = Double.MAX_VALUE;
      long calls = 0;
      final long heap0 = threads.getThreadAllocatedBytes(self);
      for (int round = 0; round < ROUNDS; ++round) {
        final long t0 = System.nanoTime();
        sink += loop(decoder, c, out, n);
        final long dt = System.nanoTime() - t0;
        best = Math.min(best, (double) dt / n);
        calls += n;
      }
      final long heap = threads.getThreadAllocatedBytes(self) - heap0;
      System.out.printf("java\t%s\t%.2f%n", c.name, best);
      System.out.printf("javaheap\t%s\t%.4f%n", c.name, (double) heap / calls);
    }
  }

  private static long decodeLoop(Case c, int n) {
    long s = 0;
    for (int i = 0; i < n; ++i) {
      s += MapDecoder.decode(c.componentType, c.opcode, c.version, c.param, c.direction, c.context).text().length();
    }
    return s;
  }

  private static long viewLoop(Case c, int n) {
    long s = 0;
    for (int i = 0; i < n; ++i) {
      s += MapDecoder.view(c.componentType, c.opcode, c.version, c.param, c.direction, c.context).json().length();
    }
    return s;
  }

  // MapDecoder.decode and MapDecoder.view, the rounds of the two in turns.
  private static void facade(List<Case> cases, long roundNanos) {
    final long warmEnd = System.nanoTime() + 3 * roundNanos;
    while (System.nanoTime() < warmEnd) {
      for (Case c : cases) sink += decodeLoop(c, 2000) + viewLoop(c, 2000);
    }
    final com.sun.management.ThreadMXBean threads =
        (com.sun.management.ThreadMXBean) ManagementFactory.getThreadMXBean();
    final long self = Thread.currentThread().getId();
    for (Case c : cases) {
      int n = 2_000;
      for (;;) {
        final long t0 = System.nanoTime();
        sink += viewLoop(c, n);
        final long dt = System.nanoTime() - t0;
        if (dt >= roundNanos / 8 || n >= (1 << 26)) {
          n = (int) Math.max(2_000, Math.min(1L << 26, (long) n * (roundNanos / 2) / Math.max(dt, 1)));
          break;
        }
        n *= 4;
      }
      double bestDecode = Double.MAX_VALUE;
      double bestView = Double.MAX_VALUE;
      long viewHeap = 0;
      for (int round = 0; round < ROUNDS; ++round) {
        long t0 = System.nanoTime();
        sink += decodeLoop(c, n);
        bestDecode = Math.min(bestDecode, (double) (System.nanoTime() - t0) / n);
        final long heap0 = threads.getThreadAllocatedBytes(self);
        t0 = System.nanoTime();
        sink += viewLoop(c, n);
        bestView = Math.min(bestView, (double) (System.nanoTime() - t0) / n);
        viewHeap += threads.getThreadAllocatedBytes(self) - heap0;
      }
      System.out.printf("facade\t%s\t%.2f%n", c.name, bestDecode);
      System.out.printf("view\t%s\t%.2f%n", c.name, bestView);
      System.out.printf("viewheap\t%s\t%.1f%n", c.name, (double) viewHeap / ((long) n * ROUNDS));
    }
  }

  // The calls per second of `threads` threads calling at once: a warm-up
  // round, then the best of three timed rounds of `roundNanos` each.
  private static double threadRate(final getMtpMapDecode decoder, final Case c, int threads, long roundNanos)
      throws InterruptedException {
    double best = 0;
    for (int round = 0; round < 4; ++round) {
      final AtomicBoolean stop = new AtomicBoolean();
      final CountDownLatch ready = new CountDownLatch(threads);
      final CountDownLatch go = new CountDownLatch(1);
      final long[] calls = new long[threads * 16];  // one cache line apart
      final Thread[] t = new Thread[threads];
      for (int k = 0; k < threads; ++k) {
        final int slot = k * 16;
        t[k] = new Thread(() -> {
          final byte[] p = c.param.clone();
          final byte[] o = new byte[2048];
          long n = 0;
          ready.countDown();
          try {
            go.await();
          } catch (InterruptedException e) {
            return;
          }
          while (!stop.get()) {
            sink += loop(decoder, c, p, o, 1000);
            n += 1000;
          }
          calls[slot] = n;
        });
        t[k].start();
      }
      ready.await();
      final long t0 = System.nanoTime();
      go.countDown();
      Thread.sleep(roundNanos / 1_000_000L);
      stop.set(true);
      for (Thread th : t) th.join();
      final long dt = System.nanoTime() - t0;
      long total = 0;
      for (int k = 0; k < threads; ++k) total += calls[k * 16];
      if (round > 0) best = Math.max(best, total * 1e9 / dt);
    }
    return best;
  }

  private static long loop(getMtpMapDecode decoder, Case c, byte[] p, byte[] out, int n) {
    long s = 0;
    final int len = p.length;
    for (int i = 0; i < n; ++i) {
      s += decoder.In_Decode(p, c.componentType, c.opcode, c.version, len, c.direction, c.context, out);
    }
    return s + out[0];
  }

  private static long loop(getMtpMapDecode decoder, Case c, byte[] out, int n) {
    long s = 0;
    final byte[] p = c.param;
    final int len = c.param.length;
    for (int i = 0; i < n; ++i) {
      s += decoder.In_Decode(p, c.componentType, c.opcode, c.version, len, c.direction, c.context, out);
    }
    return s + out[0];
  }

  private static List<Case> readCases(String path) throws IOException {
    final List<Case> cases = new ArrayList<>();
    for (String line : Files.readAllLines(Paths.get(path))) {
      final String[] f = line.trim().split("\\s+");
      if (f.length < 7) continue;
      final Case c = new Case();
      c.name = f[0];
      c.result = Integer.parseInt(f[1]);
      c.componentType = Integer.parseInt(f[2], 16);
      c.opcode = Integer.parseInt(f[3]);
      c.version = Integer.parseInt(f[4]);
      c.direction = Integer.parseInt(f[5]);
      c.context = Integer.parseInt(f[6]);
      final String hex = f.length > 7 ? f[7] : "";
      c.param = new byte[hex.length() / 2];
      for (int i = 0; i < c.param.length; ++i) {
        c.param[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
      }
      cases.add(c);
    }
    return cases;
  }
}
