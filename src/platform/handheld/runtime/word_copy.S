@ memcpy for the handheld, in place of newlib's: Debian's newlib builds its
@ memcpy for this core from plain C, which copies byte by byte as soon as
@ either pointer is not word-aligned. The ground's rows start two bytes off
@ at every odd view column, so here a misaligned source is read a word at a
@ time and each stored word is spliced from two loaded ones with shifts.
@ ARMv4T only (the ARM920T): ldm/stm and the barrel shifter, no ldrd or pld.
@ Little-endian. It reads no aligned word that holds none of the source's
@ bytes, and, as memcpy, copies forwards; overlapping buffers are undefined.

    .syntax unified
    .arch armv4t
    .arm
    .text

@ Eight words from the word-aligned r1 into the word-aligned r12, the first
@ stored word's low bytes already in r3 (shifted down); r3 keeps the
@ carry for the next call.
.macro splice8 sh
    ldmia   r1!, {r4-r11}
    orr     r3, r3, r4, lsl #(32 - \sh)
    mov     r4, r4, lsr #\sh
    orr     r4, r4, r5, lsl #(32 - \sh)
    mov     r5, r5, lsr #\sh
    orr     r5, r5, r6, lsl #(32 - \sh)
    mov     r6, r6, lsr #\sh
    orr     r6, r6, r7, lsl #(32 - \sh)
    mov     r7, r7, lsr #\sh
    orr     r7, r7, r8, lsl #(32 - \sh)
    mov     r8, r8, lsr #\sh
    orr     r8, r8, r9, lsl #(32 - \sh)
    mov     r9, r9, lsr #\sh
    orr     r9, r9, r10, lsl #(32 - \sh)
    mov     r10, r10, lsr #\sh
    orr     r10, r10, r11, lsl #(32 - \sh)
    stmia   r12!, {r3-r10}
    mov     r3, r11, lsr #\sh
.endm

@ The rest of a copy whose source is \off bytes past a word: r1 word-aligned
@ at the source, r12 word-aligned, r2 bytes left (at least 4).
.macro spliced off
    bic     r1, r1, #3
    ldr     r3, [r1], #4
    mov     r3, r3, lsr #(8 * \off)
    subs    r2, r2, #32
    blo     2f
1:  splice8 (8 * \off)
    subs    r2, r2, #32
    bhs     1b
2:  and     r2, r2, #31
    subs    r2, r2, #4
    blo     4f
3:  ldr     r4, [r1], #4
    orr     r3, r3, r4, lsl #(32 - 8 * \off)
    str     r3, [r12], #4
    mov     r3, r4, lsr #(8 * \off)
    subs    r2, r2, #4
    bhs     3b
4:  sub     r1, r1, #(4 - \off)
    b       .Ltail
.endm

    .global memcpy
    .type   memcpy, %function
    .align  2
memcpy:
    @ r0 stays the destination, for the return; r12 walks it.
    mov     r12, r0
    cmp     r2, #16
    blo     .Lshort
    stmfd   sp!, {r4-r11, lr}
    @ Destination to a word boundary: 0 to 3 bytes.
    ands    r3, r12, #3
    beq     .Laligned_dst
    rsb     r3, r3, #4
    sub     r2, r2, r3
    movs    r3, r3, lsl #31
    ldrbmi  lr, [r1], #1
    strbmi  lr, [r12], #1
    ldrbcs  r3, [r1], #1
    ldrbcs  lr, [r1], #1
    strbcs  r3, [r12], #1
    strbcs  lr, [r12], #1
.Laligned_dst:
    and     r3, r1, #3
    add     pc, pc, r3, lsl #2
    nop
    b       .Lwords
    b       .Loff1
    b       .Loff2
    b       .Loff3

.Lwords:
    subs    r2, r2, #32
    blo     2f
1:  ldmia   r1!, {r3-r10}
    stmia   r12!, {r3-r10}
    subs    r2, r2, #32
    bhs     1b
2:  @ The low five bits of r2 are still the bytes left.
    movs    r3, r2, lsl #28
    ldmiacs r1!, {r3-r6}
    stmiacs r12!, {r3-r6}
    ldmiami r1!, {r3-r4}
    stmiami r12!, {r3-r4}
    movs    r3, r2, lsl #30
    ldrcs   r3, [r1], #4
    strcs   r3, [r12], #4
    ldrhmi  r3, [r1], #2
    strhmi  r3, [r12], #2
    tst     r2, #1
    ldrbne  r3, [r1]
    strbne  r3, [r12]
    ldmfd   sp!, {r4-r11, lr}
    bx      lr

.Loff1:
    spliced 1
.Loff2:
    spliced 2
.Loff3:
    spliced 3

.Ltail:
    @ 0 to 3 bytes, r1 and r12 at them.
    movs    r3, r2, lsl #31
    ldrbcs  r3, [r1], #1
    ldrbcs  r4, [r1], #1
    ldrbmi  r5, [r1]
    strbcs  r3, [r12], #1
    strbcs  r4, [r12], #1
    strbmi  r5, [r12]
    ldmfd   sp!, {r4-r11, lr}
    bx      lr

.Lshort:
    @ Under 16 bytes: words while both are aligned, then bytes.
    orr     r3, r12, r1
    tst     r3, #3
    bne     2f
    subs    r2, r2, #4
    blo     1f
0:  ldr     r3, [r1], #4
    subs    r2, r2, #4
    str     r3, [r12], #4
    bhs     0b
1:  add     r2, r2, #4
2:  subs    r2, r2, #1
    bxlo    lr
3:  ldrb    r3, [r1], #1
    subs    r2, r2, #1
    strb    r3, [r12], #1
    bhs     3b
    bx      lr
    .size   memcpy, . - memcpy
