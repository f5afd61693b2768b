"""orvalis.convert over Dask collections: each partition or block is
converted where it lives, so the same code runs on a laptop's threads, a
distributed.LocalCluster or a cluster of many machines (whose workers need the
orvalis package installed).

>>> import dask.dataframe as dd
>>> import orvalis.dask
>>> points = dd.read_csv("points-*.csv")
>>> wgs84 = orvalis.dask.convert_dataframe(points, src="utm:33:ed50", dst="geo:wgs84")
>>> wgs84.to_parquet("points-wgs84")

The functions only build the task graph; nothing is converted before the
result is computed. System names, grid files and the local transformation
are checked at once, so a bad one raises SystemNameError, GridError or
LocalTransformationError here rather than on a worker.
"""

from __future__ import annotations

# The future import binds a name of its own; its effect on the annotations stays.
del annotations

# Imported under private names: the module's namespace is its API alone.
import os as _os
import typing as _typing

import dask.array as _da
import dask.dataframe as _dd
import numpy as _np
import pandas as _pd

import orvalis as _orvalis

if _typing.TYPE_CHECKING:
    from typing import Optional, Tuple, Union

__all__ = ["convert_array", "convert_dataframe"]


def _check_arguments(src: str, dst: str, grid: _orvalis.GridArgument, grid_fallback: bool,
                     local: Optional[Union[str, _os.PathLike]]) -> Tuple[list, Optional[str]]:
    """The grids as a list of texts, and the local transformation's path,
    that the workers open by path, once the system names, the grid files and
    the local transformation are found good here."""
    # Absolute, so that a worker started elsewhere finds the same files; a
    # FILE:FROM:TO text keeps its suffix.
    grids = [_os.path.abspath(text) for text in _orvalis._grids(grid)]
    local_path = None if local is None else _os.path.abspath(_os.fsdecode(local))
    _orvalis.convert(0.0, 0.0, src, dst, grid=grids, grid_fallback=grid_fallback, local=local_path)
    return grids, local_path


def _convert_partition(frame, x: str, y: str, out: Tuple[str, str], src: str, dst: str, status: Optional[str],
                       threads: int, grids: list, grid_fallback: bool, local: Optional[str]):
    new_x, new_y, point_status = _orvalis.convert(
        frame[x].to_numpy(), frame[y].to_numpy(), src, dst, grid=grids, grid_fallback=grid_fallback,
        local=local, threads=threads, with_status=True)
    # A new frame over the arrays themselves, the other columns shared with the
    # partition (which Dask never writes to): a copy of the frame, or column
    # assignment (which copies what it is given), costs a worker a fifth of its
    # time, as Dask's workers hand freed memory straight back to the system
    # and each copy pays its page faults afresh. The arrays are keyed by
    # position, then given the partition's own column index (its name and
    # kind kept).
    columns = frame.columns
    for name in (*out, status):
        if name is not None and name not in columns:
            columns = columns.insert(len(columns), name)
    arrays = {position: frame.iloc[:, position].array for position in range(frame.shape[1])}
    for name, values in ((out[0], new_x), (out[1], new_y), (status, point_status)):
        if name is not None:
            arrays[columns.get_loc(name)] = values
    result = _pd.DataFrame(arrays, index=frame.index, copy=False)
    result.columns = columns
    return result


def convert_dataframe(
    ddf: _dd.DataFrame,
    x: str = "x",
    y: str = "y",
    *,
    src: str,
    dst: str,
    status: Optional[str] = None,
    out: Optional[Tuple[str, str]] = None,
    grid: _orvalis.GridArgument = None,
    grid_fallback: bool = False,
    local: Optional[Union[str, _os.PathLike]] = None,
    threads: int = 1,
) -> _dd.DataFrame:
    """The Dask DataFrame ``ddf`` with its columns ``x`` and ``y`` converted
    from the system ``src`` into ``dst`` (float64, NaN for points not
    converted), every other column as it was; with ``status`` a column of that
    name holds each point's status (CONVERTED, OUTSIDE_AREA, NOT_CONVERTIBLE,
    OUTSIDE_GRIDS, OUTSIDE_LOCAL, ...). With ``out``, a pair of column names
    such as ``("lon", "lat")``, the converted points go into those columns
    instead (added after the others, or replacing columns of those names in
    their place) and ``x`` and ``y`` are kept as they were. ``grid``, ``grid_fallback`` and
    ``local`` are those of orvalis.convert; each worker opens the grid files
    and the local transformation by their paths, which must therefore name the
    same files on every machine.

    Each partition is converted by orvalis.convert on ``threads`` threads;
    Dask itself spreads the partitions over its workers and their threads
    (the GIL is released while converting).
    """
    if out is None:
        out = (x, y)
    elif isinstance(out, str) or len(out) != 2 or not all(isinstance(name, str) for name in out):
        raise TypeError(f"out: {out!r} is not a pair of column names")
    elif out[0] == out[1]:
        raise ValueError(f"out: {out!r} names one column twice")
    grids, local_path = _check_arguments(src, dst, grid, grid_fallback, local)
    meta = ddf._meta.copy()
    meta[out[0]] = meta[x].astype(_np.float64)
    meta[out[1]] = meta[y].astype(_np.float64)
    if status is not None:
        meta[status] = _np.zeros(0, dtype=_np.uint8)
    return ddf.map_partitions(_convert_partition, x, y, tuple(out), src, dst, status, threads, grids, grid_fallback,
                              local_path, meta=meta)


def _convert_block(x_block, y_block, src: str, dst: str, threads: int, grids: list, grid_fallback: bool,
                   local: Optional[str]):
    return _np.stack(_orvalis.convert(x_block, y_block, src, dst, grid=grids, grid_fallback=grid_fallback,
                                    local=local, threads=threads, with_status=True))


def convert_array(
    x: _da.Array,
    y: _da.Array,
    src: str,
    dst: str,
    *,
    grid: _orvalis.GridArgument = None,
    grid_fallback: bool = False,
    local: Optional[Union[str, _os.PathLike]] = None,
    threads: int = 1,
    with_status: bool = False,
) -> Tuple[_da.Array, ...]:
    """The Dask arrays ``x`` and ``y`` (broadcast together) converted from the
    system ``src`` into ``dst``, as orvalis.convert converts NumPy arrays:
    ``(x, y)`` of float64, and with ``with_status=True`` also the uint8
    status array. Each block is converted on ``threads`` threads; ``grid``,
    ``grid_fallback`` and ``local`` as for convert_dataframe.
    """
    grids, local_path = _check_arguments(src, dst, grid, grid_fallback, local)
    x, y = _da.broadcast_arrays(_da.asarray(x), _da.asarray(y))
    y = y.rechunk(x.chunks)
    # One task per block gives all three results, stacked along a new first
    # axis; the status survives float64 exactly.
    stacked = _da.map_blocks(_convert_block, x, y, src, dst, threads, grids, grid_fallback, local_path, new_axis=0,
                            chunks=((3,), *x.chunks), dtype=_np.float64)
    if with_status:
        return stacked[0], stacked[1], stacked[2].astype(_np.uint8)
    return stacked[0], stacked[1]
