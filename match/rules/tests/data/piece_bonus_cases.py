#!/usr/bin/env python3
"""Expected piece bonuses for OperationScoringTest, worked out apart from the game.

The bonus of a piece of value V on an effect e is the product e x V taken to
single precision, times the single-precision tenth, rounded once to single
precision and truncated toward zero. A Multiply takes the stack to single
precision, multiplies by the factor and rounds once; its effect is the new
stack less the old. Run it to print the table rows.
"""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


TENTH = f32(0.1)


def bonus(effect, piece):
    return math.trunc(f32(f32(float(effect * piece)) * TENTH))


def multiply(stack, factor):
    return math.trunc(f32(f32(float(stack)) * f32(factor)))


for effect, piece in [(123456789, 1), (1000000007, 5), (99999999, 4), (1099511640121, 3), (-123456789, 1)]:
    print(f"{{{effect}, {piece}, {bonus(effect, piece)}}},  # double precision: {math.trunc(effect * piece * 0.1)}")

for stack, factor, piece in [(123456789, 3, 2), (987654321, 2, 3), (40000001, 5, 1)]:
    after = multiply(stack, factor)
    b = bonus(after - stack, piece)
    print(f"Multiply {stack} x {factor}, piece {piece}: stack {after}, bonus {b}, player {after + b}")
