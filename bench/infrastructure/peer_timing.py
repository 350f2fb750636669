"""Timing shared by the benchmarks' Python peers (csv_peer.py, pdf_peer.py)."""

import statistics
import time


def median_ms(work, runs):
    """The median time of `runs` calls of `work`, in milliseconds."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)
