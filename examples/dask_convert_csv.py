#!/usr/bin/python3
"""Converts a CSV of points from UTM 33 on ED50 into geographic WGS84 on a
Dask cluster, partition by partition, with the orvalis package.

    /usr/bin/python3 examples/dask_convert_csv.py [--scheduler HOST:PORT] [--rows N] [CSV] [OUTPUT]

CSV (default points-utm33.csv) has the columns name,east,north; when it is
missing, one of --rows points (default 10 million) spread over southern Italy
is written first. OUTPUT (default points-wgs84/) receives one CSV per
partition with the columns name,lon,lat,status.

Without --scheduler the script starts a distributed.LocalCluster of 2 worker
processes on this machine. With --scheduler it connects to that cluster's
scheduler instead (e.g. --scheduler scheduler:8786) and nothing else changes:
then every worker needs the orvalis package installed, and CSV and OUTPUT must
be paths every worker can read and write (a shared folder, or an s3:// or
hdfs:// URL with the matching fsspec driver on the workers).
"""

import argparse
import math
import os
import time

import dask.dataframe as dd
import fsspec
import fsspec.implementations.local
import numpy as np
from distributed import Client, LocalCluster, wait

import orvalis.dask

SOURCE, TARGET = "utm:33:ed50", "geo:wgs84"


def write_points(path, rows, chunk=1_000_000):
    rng = np.random.default_rng(2026)
    with open(path, "w") as csv:
        csv.write("name,east,north\n")
        for start in range(0, rows, chunk):
            count = min(chunk, rows - start)
            east = rng.uniform(350000, 800000, count)
            north = rng.uniform(4200000, 4700000, count)
            csv.writelines(f"p{start + i},{e:.3f},{n:.3f}\n" for i, (e, n) in enumerate(zip(east, north)))


def block_size(path, threads, largest=32_000_000):
    """The block size that cuts the CSV into a multiple of ``threads`` parts
    of at most ``largest`` bytes: every worker thread then converts as many
    rows as the others, where 32 MB blocks alone (9 parts of this CSV on 2
    workers) leave one worker converting a fifth partition while the other
    waits, a tenth of the rate lost."""
    files, file_path = fsspec.core.url_to_fs(path)
    size = files.size(file_path)
    parts = threads * max(1, math.ceil(size / (threads * largest)))
    # Dask cuts a file into size // blocksize parts.
    return max(1, size // parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("csv", nargs="?", default="points-utm33.csv")
    parser.add_argument("output", nargs="?", default="points-wgs84")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler, HOST:PORT")
    parser.add_argument("--rows", type=int, default=10_000_000, help="points of a CSV written when it is missing")
    arguments = parser.parse_args()

    files, csv_path = fsspec.core.url_to_fs(arguments.csv)
    if not files.exists(csv_path):
        # Sample points are written only here: a missing remote input is an error.
        if not isinstance(files, fsspec.implementations.local.LocalFileSystem):
            parser.error(f"{arguments.csv} not found")
        print(f"writing {arguments.rows} points into {arguments.csv}")
        write_points(arguments.csv, arguments.rows)

    if arguments.scheduler:
        client = Client(arguments.scheduler)
    else:
        # One thread per worker process: each converts its own partitions.
        client = Client(LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None))
    workers = client.scheduler_info()["workers"]
    threads = sum(worker["nthreads"] for worker in workers.values())
    print(f"{len(workers)} workers ({threads} threads) at {client.scheduler.address}")

    started = time.perf_counter()
    points = dd.read_csv(arguments.csv, blocksize=block_size(arguments.csv, threads)).persist()
    wait(points)
    rows = len(points)
    read = time.perf_counter()
    print(f"read {rows} rows in {points.npartitions} partitions: {read - started:.1f} s")

    converted = orvalis.dask.convert_dataframe(points, "east", "north", src=SOURCE, dst=TARGET,
                                               status="status").persist()
    wait(converted)
    done = time.perf_counter()
    rate = rows / (done - read)
    print(f"converted {SOURCE} -> {TARGET}: {done - read:.2f} s, {rate:,.0f} points/s, "
          f"{rate / len(workers):,.0f} points/s per worker")

    converted.rename(columns={"east": "lon", "north": "lat"}).to_csv(
        os.path.join(arguments.output, "part-*.csv"), index=False, float_format="%.8f")
    print(f"wrote {arguments.output}: {time.perf_counter() - done:.1f} s")
    client.close()


if __name__ == "__main__":
    main()
