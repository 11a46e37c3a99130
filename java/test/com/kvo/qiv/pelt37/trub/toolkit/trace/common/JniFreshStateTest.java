package com.kvo.qiv.pelt37.trub.toolkit.trace.common;

import static com.kvo.qiv.pelt37.trub.toolkit.trace.common.TestSupport.*;

/**
 * The JNI entry in a freshly loaded library, whose output buffer is all zero: calls that must not
 * write leave it so, and the first "MAP Decode Error" is visible against it. Runs in its own JVM.
 */
public final class JniFreshStateTest {

    public static void main(String[] args) {
        TestSupport t = TestSupport.start();
        final byte[] zero = new byte[SIZE];

        for (final Call c : writesNothing()) {
            t.test("writes nothing: " + c.name, () -> {
                Outcome o = c.run();
                equal(0, o.result, "result");
                sameBuffer(zero, o.out, "out");
            });
        }

        // Each of these would write "MAP Decode Error" if it decoded anything.
        final byte[] any = hex(ANY);
        t.test("length longer than param: exception, out untouched, nothing decoded", () -> {
            final byte[] out = garbage(SIZE);
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> LIB.In_Decode(any, INVOKE, 150, 3, any.length + 1, 0, 0, out), "call");
            sameBuffer(garbage(SIZE), out, "out");
            sameBuffer(zero, currentBuffer(), "buffer after the call");
        });
        t.test("length 255 over a 5-octet param: exception", () -> {
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> LIB.In_Decode(any, INVOKE, 150, 3, 255, 0, 0, new byte[SIZE]), "call");
            sameBuffer(zero, currentBuffer(), "buffer after the call");
        });
        t.test("negative length: exception, nothing decoded", () -> {
            expectThrows(ArrayIndexOutOfBoundsException.class,
                    () -> LIB.In_Decode(any, INVOKE, 150, 3, -1, 0, 0, new byte[SIZE]), "call");
            sameBuffer(zero, currentBuffer(), "buffer after the call");
        });
        for (final int size : new int[] {SIZE - 1, 17, 0}) {
            t.test("out of " + size + " octets: exception before decoding", () -> {
                final byte[] out = garbage(size);
                expectThrows(ArrayIndexOutOfBoundsException.class,
                        () -> LIB.In_Decode(any, INVOKE, 150, 3, any.length, 0, 0, out), "call");
                sameBuffer(garbage(size), out, "out");
                sameBuffer(zero, currentBuffer(), "buffer after the call");
            });
        }
        t.test("null param: NullPointerException, nothing decoded", () -> {
            final byte[] out = garbage(SIZE);
            expectThrows(NullPointerException.class,
                    () -> LIB.In_Decode(null, INVOKE, 150, 3, 5, 0, 0, out), "call");
            sameBuffer(garbage(SIZE), out, "out");
            sameBuffer(zero, currentBuffer(), "buffer after the call");
        });
        t.test("null out: NullPointerException, nothing decoded", () -> {
            expectThrows(NullPointerException.class,
                    () -> LIB.In_Decode(any, INVOKE, 150, 3, any.length, 0, 0, null), "call");
            sameBuffer(zero, currentBuffer(), "buffer after the call");
        });
        t.test("null param and out: NullPointerException", () -> {
            expectThrows(NullPointerException.class,
                    () -> LIB.In_Decode(null, INVOKE, 150, 3, 0, 0, 0, null), "call");
            sameBuffer(zero, currentBuffer(), "buffer after the call");
        });

        // The first text of this library: "MAP Decode Error" over zeros, whole buffer.
        t.test("opcode 150: MAP Decode Error, result 0, rest of the buffer zero", () -> {
            Outcome o = new Call("op 150", INVOKE, 150, ANY).run();
            equal(0, o.result, "result");
            sameBuffer(bufferOf("MAP Decode Error"), o.out, "out");
            sameBuffer(bufferOf("MAP Decode Error"), currentBuffer(), "buffer after the call");
        });

        System.exit(t.finish());
    }

    private JniFreshStateTest() {
    }
}
