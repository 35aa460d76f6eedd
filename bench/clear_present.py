#!/usr/bin/env python3
"""The floor under any frame: a GL 3.3 core window of the given size that only clears
and presents, through the same SDL and driver as the game. Prints ms a frame.
  python3 bench/clear_present.py WIDTH HEIGHT FRAMES"""
import sys
import time

from gl_window import clear_and_present, open_window

width, height, frames = (int(a) for a in sys.argv[1:4])
window = open_window(b"clear", width, height)
for i in range(frames + 30):  # the first frames warm the driver up
    if i == 30:
        start = time.perf_counter()
    clear_and_present(window)
print("%.3f" % ((time.perf_counter() - start) * 1000.0 / frames))
