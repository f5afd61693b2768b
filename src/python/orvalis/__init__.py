"""Coordinate conversion for Italian surveying: Gauss-Boaga on ROMA40, UTM on
ED50 or WGS84 and geographic coordinates, with the empirical ED50/ROMA40
corrections inside Italy, as the orvalis window and orvalis-cli convert them.

Systems are named as on the command line: ``"gb:32"``/``"gb:west"``,
``"gb:33"``/``"gb:east"`` (Gauss-Boaga, ROMA40), ``"utm:ZONE:DATUM"`` (ZONE
1..60), ``"geo:DATUM"`` (longitude, latitude in decimal degrees), with DATUM
``ed50``, ``roma40``, ``wgs84``, ``rdn2008`` or ``etrs89`` (the last two taken
equal to WGS84 unless a grid converts the point), ``"italy:DATUM"`` (the Italy
zone), or EPSG codes such as ``"EPSG:3004"``,
``"EPSG:23033"``, ``"EPSG:4326"``, in any case. Coordinates are always easting
then northing, longitude then latitude.

>>> import orvalis
>>> lon, lat = orvalis.convert(654851.0, 4555903.0, "utm:33:ed50", "geo:wgs84")
"""

from __future__ import annotations

# The future import binds a name of its own; its effect on the annotations stays.
del annotations

# Imported under private names: the package's namespace is its API alone.
import os as _os
import typing as _typing
from operator import index as _index

import numpy as _np

if _typing.TYPE_CHECKING:
    from typing import Callable, Optional, Sequence, Tuple, Union

    from numpy.typing import ArrayLike, NDArray

__all__ = [
    "__version__",
    "CONVERTED",
    "NOT_CONVERTIBLE",
    "OUTSIDE_AREA",
    "OUTSIDE_GRIDS",
    "OTHER_GB_ZONE",
    "FAR_FROM_ZONE",
    "LON_LAT_SWAPPED",
    "OUTSIDE_LOCAL",
    "OUTSIDE_GEOID",
    "METHOD_NONE",
    "METHOD_PROJECTION",
    "METHOD_TAKEN_EQUAL",
    "METHOD_DATUM_SHIFT",
    "METHOD_LOCAL_CORRECTIONS",
    "METHOD_GRID",
    "METHOD_LOCAL_TRANSFORMATION",
    "ConversionStopped",
    "Error",
    "FileError",
    "FileSummary",
    "FitRefused",
    "GridError",
    "Grid",
    "GridArgument",
    "LocalTransformationError",
    "MethodCount",
    "OutputExistsError",
    "SystemNameError",
    "convert",
    "convert_file",
    "describe_method",
    "engine",
    "fit",
]


class Error(Exception):
    """Base of the errors orvalis raises; the text is the program's own message."""


class SystemNameError(Error, ValueError):
    """A system name that names no system, saying what is wrong with it."""


class ConversionStopped(Error):
    """A file conversion stopped by a message: a missing or refused path, an
    unknown file type, a line or record that cannot be read, a point outside
    the area of validity. The old output, if any, is left as it was."""


class OutputExistsError(ConversionStopped, FileExistsError):
    """The output (or one of its companion files) exists and ``overwrite``
    was not given; nothing was written."""


class FileError(Error, OSError):
    """A file could not be opened, read or written, or is damaged; the old
    output, if any, is left as it was."""


class GridError(FileError):
    """An NTv2 grid file that cannot be used (missing, not NTv2, truncated,
    damaged, refused by PROJ, or serving a pair of datums not known),
    naming it."""


class LocalTransformationError(FileError):
    """A local-transformation file that cannot be used (missing, damaged, not
    one, another format version, or fitted for other systems), naming it."""


class FitRefused(Error):
    """Control points that fix no local transformation: a line that is not a
    control point, too few points for the model, points all in one place or on
    a line (affine), a point that cannot be converted or whose B coordinates a
    geographic output cannot hold; naming the line."""


# The extension raises SystemNameError, GridError, LocalTransformationError and
# FitRefused by looking them up here.
from . import _orvalis  # noqa: E402

#: The version of orvalis, as ``orvalis-cli --version`` gives it.
__version__: str = _orvalis.__version__

#: Status of a point that was converted.
CONVERTED: int = _orvalis.CONVERTED
#: Status of a point outside the area of validity of a correction its route needs.
OUTSIDE_AREA: int = _orvalis.OUTSIDE_AREA
#: Status of a point the engine cannot convert (or a geographic point out of
#: its ranges, or NaN).
NOT_CONVERTIBLE: int = _orvalis.NOT_CONVERTIBLE
#: Status of a point on a conversion the grids given serve, that none of them
#: covers (without ``grid_fallback``).
OUTSIDE_GRIDS: int = _orvalis.OUTSIDE_GRIDS
#: Status of a Gauss-Boaga point whose easting belongs to the other zone.
OTHER_GB_ZONE: int = _orvalis.OTHER_GB_ZONE
#: Status of a projected point too far from its zone's central meridian (more
#: than 10 degrees of longitude, or a Gauss-Boaga easting more than 500 km
#: from its false easting).
FAR_FROM_ZONE: int = _orvalis.FAR_FROM_ZONE
#: Status of a geographic point outside Italy that would lie in it with
#: longitude and latitude exchanged.
LON_LAT_SWAPPED: int = _orvalis.LON_LAT_SWAPPED
#: Status of a point farther from a local transformation's control points
#: than it applies (twice the farthest of them from their centroid).
OUTSIDE_LOCAL: int = _orvalis.OUTSIDE_LOCAL
#: Status of a point with a height, converted between height kinds, that the
#: geoid grid given does not cover.
OUTSIDE_GEOID: int = _orvalis.OUTSIDE_GEOID

# How a point was converted: ``method & 0xF`` of a method from
# ``convert(..., with_method=True)``.
#: Not converted.
METHOD_NONE: int = _orvalis.METHOD_NONE
#: Projections on one datum: exact (< 1 mm).
METHOD_PROJECTION: int = _orvalis.METHOD_PROJECTION
#: WGS84, RDN2008 and ETRS89 taken as one datum: ±1 m.
METHOD_TAKEN_EQUAL: int = _orvalis.METHOD_TAKEN_EQUAL
#: The three-parameter shift between ED50 and WGS84: ±10 m.
METHOD_DATUM_SHIFT: int = _orvalis.METHOD_DATUM_SHIFT
#: The local corrections between ROMA40 and ED50 (and on to WGS84): ±5 m.
METHOD_LOCAL_CORRECTIONS: int = _orvalis.METHOD_LOCAL_CORRECTIONS
#: An NTv2 grid, or two in a row: the accuracy its file records.
METHOD_GRID: int = _orvalis.METHOD_GRID
#: A local transformation fitted on control points (``local=``) after the
#: conversion: the RMS of its control points.
METHOD_LOCAL_TRANSFORMATION: int = _orvalis.METHOD_LOCAL_TRANSFORMATION

#: A grid file as ``grid=`` takes it: a path, or ``"FILE:FROM:TO"``.
Grid = _typing.Union[str, _os.PathLike]
#: What ``grid=`` takes: a grid, a sequence of them, or None.
GridArgument = _typing.Union[Grid, _typing.Sequence[Grid], None]


class MethodCount(_typing.NamedTuple):
    """The points a file conversion converted by one method."""

    #: METHOD_PROJECTION, METHOD_TAKEN_EQUAL, METHOD_DATUM_SHIFT,
    #: METHOD_LOCAL_CORRECTIONS, METHOD_GRID or METHOD_LOCAL_TRANSFORMATION.
    kind: int
    #: The method in words, as ``orvalis-cli file`` lists it: "local
    #: corrections", "grid roma40.gsb", ...
    name: str
    #: The accuracy to expect in words: "±5 m", "exact (< 1 mm)".
    accuracy: str
    #: The points it converted.
    points: int


class FileSummary(_typing.NamedTuple):
    """What ``convert_file`` converted, as ``orvalis-cli file`` sums it up."""

    #: The lines (text files), records (shapefiles) or features (other GIS
    #: files) converted.
    count: int
    #: What ``count`` counts: ``"lines"``, ``"records"`` or ``"features"``.
    item: str
    #: The conversion's time, from opening the input to closing the output.
    seconds: float
    #: The points per method, most points first; the names in the language of the call.
    methods: _typing.Tuple[MethodCount, ...]

    @property
    def points(self) -> int:
        """The points converted: every point of the file, as a point of any
        status but CONVERTED stops the conversion."""
        return sum(method.points for method in self.methods)


def _grids(grid: GridArgument) -> list:
    """The grid argument as a list of texts, FILE or FILE:FROM:TO each."""
    if grid is None:
        return []
    if isinstance(grid, (str, bytes, _os.PathLike)):
        grid = [grid]
    return [_os.fsdecode(item) for item in grid]


def _path(local: Optional[Union[str, _os.PathLike]]) -> str:
    """A file argument (local, geoid) as a text, "" for none."""
    return "" if local is None else _os.fsdecode(local)


def _columns(columns: Optional[Union[str, Sequence[int]]]) -> str:
    """The columns argument as "X,Y" or "X,Y,H", "" for none; the library checks it."""
    if columns is None:
        return ""
    if isinstance(columns, str):
        return columns
    return ",".join(str(_index(column)) for column in columns)


def _real(values: ArrayLike, name: str) -> NDArray:
    """values as an array of real numbers; a masked array's masked values as NaN."""
    array = _np.ma.asarray(values) if _np.ma.isMaskedArray(values) else _np.asarray(values)
    # Complex numbers would lose their imaginary part and strings be parsed:
    # neither is a coordinate.
    if array.dtype.kind not in "iuf":
        raise TypeError(f"{name}: values of dtype {array.dtype} are not real numbers")
    if _np.ma.isMaskedArray(array):
        return _np.ma.filled(array.astype(_np.float64), _np.nan)
    return array


def _pair(x: ArrayLike, y: ArrayLike) -> Tuple[NDArray, NDArray, bool]:
    """x and y broadcast together, and whether both were scalars."""
    scalar = _np.ndim(x) == 0 and _np.ndim(y) == 0
    x_array, y_array = _np.broadcast_arrays(_real(x, "x"), _real(y, "y"))
    return x_array, y_array, scalar


def _mask(*values: ArrayLike):
    """The mask of the broadcast values: a point is masked where any is; None without masked input."""
    if not any(_np.ma.isMaskedArray(value) for value in values):
        return None
    return _np.logical_or.reduce(_np.broadcast_arrays(*(_np.ma.getmaskarray(value) for value in values)))


def _masked(results, mask):
    """The results masked where the input was, as masked arrays."""
    if mask is None:
        return results
    return tuple(_np.ma.masked_array(result, mask=mask) for result in results)


def convert(
    x: ArrayLike,
    y: ArrayLike,
    src: str,
    dst: str,
    *,
    h: Optional[ArrayLike] = None,
    grid: GridArgument = None,
    grid_fallback: bool = False,
    local: Optional[Union[str, _os.PathLike]] = None,
    geoid: Optional[Union[str, _os.PathLike]] = None,
    keep_heights: bool = False,
    threads: Optional[int] = None,
    with_status: bool = False,
    with_method: bool = False,
):
    """Converts points from the system ``src`` into ``dst``.

    ``x`` and ``y`` are numbers or arrays of any shape and any real dtype
    (broadcast together; complex numbers, strings, dates raise TypeError); the
    result is a pair of new float64 arrays of that shape, or of floats for
    scalars. Masked arrays give masked arrays, masked where either input is
    (a masked point is not converted: NaN, NOT_CONVERTIBLE). A point that is not converted is NaN,
    NaN: outside the area of validity of a correction its route needs, not
    convertible by the engine, a geographic input outside longitude
    (-180, 360) or latitude (-90, 90), or input its system cannot hold. With
    ``with_status=True`` a third result gives each point's status, a uint8
    array (an int for scalars) of CONVERTED, OUTSIDE_AREA, NOT_CONVERTIBLE,
    OUTSIDE_GRIDS, OTHER_GB_ZONE, FAR_FROM_ZONE, LON_LAT_SWAPPED,
    OUTSIDE_LOCAL or OUTSIDE_GEOID. With ``with_method=True`` one more result, after the
    status when both are asked for, gives how each point was converted: an
    int32 array (an int for scalars) whose ``method & 0xF`` is METHOD_NONE
    for a point not converted, METHOD_PROJECTION, METHOD_TAKEN_EQUAL,
    METHOD_DATUM_SHIFT, METHOD_LOCAL_CORRECTIONS, METHOD_GRID or
    METHOD_LOCAL_TRANSFORMATION; the other bits say which region, datums,
    grids or geoid. ``describe_method`` tells it in words, with the accuracy to expect.

    ``h`` gives the points' heights in metres (broadcast with ``x`` and
    ``y``; NaN for a point without one): the result is then ``x, y, h``, the
    heights converted, NaN where the point is not. Heights on WGS84, RDN2008
    and ETRS89 are ellipsoidal (as GNSS gives them); on ROMA40 and ED50, and
    so Gauss-Boaga and UTM on ED50, above sea level. Between systems of one
    kind a height passes unchanged; between the two kinds h = H + N, N the
    undulation of the geoid grid ``geoid`` (a vertical grid PROJ reads: GTX,
    GeoTIFF, e.g. Debian's ``/usr/share/proj/egm96_15.gtx``) at the point. A
    point with a height the grid does not cover is OUTSIDE_GEOID. Heights
    between kinds without ``geoid`` raise ValueError, unless
    ``keep_heights=True`` passes them unchanged. A geoid file that cannot be
    used raises GridError.

    ``grid`` names NTv2 grid files (.gsb), as ``orvalis-cli --grid`` takes
    them: a path, ``"FILE:FROM:TO"`` stating the pair of datums the grid
    serves where its header's names are not known (FROM and TO: roma40, ed50,
    rdn2008, etrs89, wgs84), or a sequence of those, tried in order. A
    conversion between ROMA40 or ED50 and WGS84, RDN2008 or ETRS89 goes
    through the first grid of that pair that covers the point, instead of the
    local corrections; ROMA40 <-> ED50 through a grid of that pair or two
    grids via RDN2008. A point no grid covers is OUTSIDE_GRIDS, unless
    ``grid_fallback=True`` lets the local corrections convert it. The files
    are opened once per call; one that cannot be used raises GridError.

    ``local`` names a local-transformation file that ``fit`` (or ``orvalis-cli
    fit``) wrote for these two systems: it is applied after the conversion, and
    a point farther from its control points' centroid than twice the farthest
    of them is OUTSIDE_LOCAL. A file that cannot be used, or one for other
    systems, raises LocalTransformationError; with ``grid`` a ValueError (it
    was fitted on the conversion without grids).

    The results are unrounded (as ``orvalis-cli point --no-round``). The GIL
    is released while converting, and large arrays are spread over
    ``threads`` threads (None: one per core; small arrays stay on one).
    Raises SystemNameError for a system name it does not know.
    """
    if threads is not None and threads < 1:
        raise ValueError(f"threads: {threads} is not a positive number")
    if h is None:
        x_array, y_array, scalar = _pair(x, y)
        h_array = None
        mask = None if scalar else _mask(x, y)
    else:
        scalar = _np.ndim(x) == 0 and _np.ndim(y) == 0 and _np.ndim(h) == 0
        x_array, y_array, h_array = _np.broadcast_arrays(_real(x, "x"), _real(y, "y"), _real(h, "h"))
        mask = None if scalar else _mask(x, y, h)
    x_out, y_out, h_out, status, method = _orvalis.convert(
        x=x_array, y=y_array, h=h_array, src=src, dst=dst, threads=0 if threads is None else threads,
        grids=_grids(grid), grid_fallback=grid_fallback, local=_path(local), geoid=_path(geoid),
        keep_heights=keep_heights, with_method=with_method)
    if scalar:
        x_out, y_out, h_out, status = float(x_out), float(y_out), float(h_out) if h is not None else h_out, int(status)
        method = int(method) if with_method else method
    results = ((x_out, y_out) + ((h_out,) if h is not None else ()) + ((status,) if with_status else ()) +
               ((method,) if with_method else ()))
    return _masked(results, mask)


def describe_method(
    method: int,
    *,
    grid: GridArgument = None,
    local: Optional[Union[str, _os.PathLike]] = None,
    geoid: Optional[Union[str, _os.PathLike]] = None,
    lang: str = "en",
) -> str:
    """How a point was converted and the accuracy to expect, as ``orvalis-cli
    point --explain`` says it: ``method`` is one element of the methods from
    ``convert(..., with_method=True)``; e.g. ``"local corrections (region 5):
    ±5 m"``, ``"grid roma40.gsb: ±0.31 m"``, ``"projection on the same datum:
    exact (< 1 mm)"``; empty for METHOD_NONE. In English or, with
    ``lang="it"``, in Italian.

    A grid method names grids by their place in the ``grid`` argument of the
    call that converted the point: pass the same ``grid`` here (the files are
    opened again for their names and accuracies); a local transformation's
    method, the same ``local``; one whose height went through a geoid, the
    same ``geoid``. Raises ValueError for a number that is no method, or that
    names a grid, local transformation or geoid not given.
    """
    return _orvalis.describe_method(method=int(method), grids=_grids(grid), local=_path(local),
                                    geoid=_path(geoid), lang=lang)


def _parameters(values: Optional[Sequence[float]], name: str) -> list:
    if values is None:
        return [0.0] * 15
    values = [float(value) for value in values]
    if len(values) > 15:
        raise ValueError(f"{name}: more than 15 parameters")
    return values + [0.0] * (15 - len(values))


def engine(
    x: ArrayLike,
    y: ArrayLike,
    *,
    in_sys: int,
    in_zone: int,
    in_unit: int,
    in_datum: int,
    out_sys: int,
    out_zone: int,
    out_unit: int,
    out_datum: int,
    in_parm: Optional[Sequence[float]] = None,
    out_parm: Optional[Sequence[float]] = None,
    err_mode: int = -1,
    err_file: str = "",
    parm_mode: int = -1,
    parm_file: str = "",
    nad27: str = "",
    nad83: str = "",
):
    """Calls the projection engine directly, as ``orvalis-cli engine`` does,
    without the local ED50/ROMA40 corrections.

    Returns ``(x, y, code)``: the output pair and the engine's error code (0
    success) per point, as float64 arrays and an int32 array of the inputs'
    broadcast shape, or as floats and an int for scalars. Where the engine
    fails early the pair is NaN. A pair that is not two numbers (NaN,
    infinite, masked) is not given to the engine: NaN and code -1. Inputs as
    for ``convert``.

    - ``in_sys``, ``out_sys``: projection code 0..31 (0 geographic, 1 UTM,
      9 Transverse Mercator, 31 Gauss-Boaga, ...).
    - ``in_zone``, ``out_zone``: UTM 1..60 (negative: southern hemisphere; 0
      on output: the zone of the first point), Gauss-Boaga 32 or 33, the
      state-plane zone; other codes ignore it.
    - ``in_unit``, ``out_unit``: 0 radians, 1 US feet, 2 metres, 3 arc
      seconds, 4 degrees, 5 international feet, 6 state-plane unit.
    - ``in_datum``, ``out_datum``: datum and ellipsoid code (4 ED50, 12
      WGS84, 20 ROMA40, ...).
    - ``in_parm``, ``out_parm``: up to 15 projection parameters; missing ones
      are 0.
    - ``err_mode``, ``parm_mode``: error lines and parameter reports: 0
      screen, 1 file, 2 both, -1 none; ``err_file``, ``parm_file``: the report
      files, appended to.
    - ``nad27``, ``nad83``: the state-plane parameter files.

    One engine serves the call, so a set-up is repeated only when its
    arguments change. The GIL is released while converting.
    """
    x_array, y_array, scalar = _pair(x, y)
    x_out, y_out, code = _orvalis.engine(
        x=x_array, y=y_array,
        in_sys=in_sys, in_zone=in_zone, in_unit=in_unit, in_datum=in_datum, in_parm=_parameters(in_parm, "in_parm"),
        out_sys=out_sys, out_zone=out_zone, out_unit=out_unit, out_datum=out_datum,
        out_parm=_parameters(out_parm, "out_parm"),
        err_mode=err_mode, err_file=err_file, parm_mode=parm_mode, parm_file=parm_file, nad27=nad27, nad83=nad83,
    )
    if scalar:
        return float(x_out), float(y_out), int(code)
    return _masked((x_out, y_out, code), _mask(x, y))


def convert_file(
    src_path: Union[str, _os.PathLike],
    dst_path: Union[str, _os.PathLike],
    src: str,
    dst: str,
    overwrite: bool = False,
    progress: Optional[Callable[[int, int], object]] = None,
    *,
    lang: str = "en",
    grid: GridArgument = None,
    grid_fallback: bool = False,
    local: Optional[Union[str, _os.PathLike]] = None,
    header_lines: int = 0,
    columns: Optional[Union[str, Sequence[int]]] = None,
    geoid: Optional[Union[str, _os.PathLike]] = None,
    keep_heights: bool = False,
) -> FileSummary:
    """Converts every coordinate pair of the file ``src_path`` into the new
    file ``dst_path``, exactly as ``orvalis-cli file`` does: the type follows
    the input's extension (.csv/.txt, .shp, .gpkg, .geojson/.json, .kml, .gpx,
    .gml, .fgb, .dxf).

    The system the input declares (a shapefile's .prj, a GIS file's layers)
    is checked against ``src``: one the program knows that is not ``src``,
    zone and datum included, raises ConversionStopped naming both before
    anything is written. ``src="auto"`` takes the system the input declares;
    an input that declares none (a text file) or one the program does not
    know raises ConversionStopped.

    The output and its companion files replace existing ones only when
    ``overwrite`` is true, and only once the whole conversion succeeded: after
    any error, or Ctrl-C, the old files are exactly as they were.

    ``progress``, when given, is called as ``progress(position, upper)``: first
    with position 0, then with each new position up to ``upper``; the units
    are 65,535 bytes of input (text files, shapefiles) or steps of features
    (GIS files, at most 1,000 steps), so
    ``position / upper`` is the fraction done. An exception it raises stops
    the conversion and is raised again here, as is KeyboardInterrupt when
    Ctrl-C stops it.

    ``grid`` and ``grid_fallback`` are those of ``convert``, as ``orvalis-cli
    file --grid ... --grid-fallback``: a point no grid covers stops the
    conversion with ConversionStopped naming it, unless ``grid_fallback``.
    ``local`` is that of ``convert``, as ``orvalis-cli file --local``: a point
    outside its area stops the conversion with ConversionStopped naming it.

    For text files (.csv, .txt), as ``orvalis-cli file --header-lines N
    --columns X,Y``: ``header_lines`` lines at the start are copied unchanged;
    ``columns``, as ``(2, 3)`` or ``"2,3"`` (from 1), are the columns of the
    coordinates, split at the separator found on the first line of
    coordinates (the first of tab, semicolon, comma and blanks that gives
    numbers there), every other column written back unchanged. Other inputs refuse them with ConversionStopped.
    A third column, ``(2, 3, 4)`` or ``"2,3,4"``, is the point's height,
    written back converted in its place; ``geoid`` and ``keep_heights`` are
    those of ``convert``: heights between kinds without either raise
    ValueError before anything is written, and a point outside the geoid grid
    stops the conversion with ConversionStopped naming its line.

    Returns a FileSummary: the lines, records or features converted, the
    time, and the points per method with the accuracy of each, as
    ``orvalis-cli file`` prints them.

    Raises OutputExistsError, ConversionStopped or FileError with the
    messages ``orvalis-cli file`` would print, one per line, in English or,
    with ``lang="it"``, in Italian; SystemNameError for a system name it does
    not know and ValueError for arguments that do not go together, in the same
    language; GridError for a grid file that cannot be used. The GIL is released while converting.
    """
    result, messages, summary = _orvalis.convert_file(
        src_path=_os.fspath(src_path), dst_path=_os.fspath(dst_path), src=src, dst=dst, overwrite=overwrite,
        progress=progress, lang=lang, grids=_grids(grid), grid_fallback=grid_fallback, local=_path(local),
        header_lines=_index(header_lines), columns=_columns(columns), geoid=_path(geoid), keep_heights=keep_heights,
    )
    if result == "completed":
        count, item, seconds, methods = summary
        return FileSummary(count, item, seconds, tuple(MethodCount(*method) for method in methods))
    if result == "declined":
        raise OutputExistsError(messages)
    if result == "file_error":
        raise FileError(messages)
    raise ConversionStopped(messages)


def fit(
    pairs: Union[str, _os.PathLike],
    src: str,
    dst: str,
    *,
    model: str = "helmert",
    keep_all: bool = False,
    save: Optional[Union[str, _os.PathLike]] = None,
    lang: str = "en",
) -> str:
    """Fits a local transformation on the control points of the file
    ``pairs``, as ``orvalis-cli fit`` does, and returns its report.

    ``pairs`` holds one control point a line, ``ID X_A Y_A X_B Y_B`` (A in
    ``src``, B in ``dst``), separated by a semicolon, a tab, a comma or
    blanks; a decimal comma is allowed where the comma does not separate; a
    first line that is not a control point is a header. ``model`` is
    ``"helmert"`` (shift, rotation and scale), ``"shift"`` or ``"affine"``.
    Unless ``keep_all``, the point whose standardised residual exceeds 3 is
    left out and the fit repeated until none does. ``save`` writes the local
    transformation for ``convert(..., local=...)`` and ``convert_file``; an
    existing file is replaced only when it is a local transformation itself.
    The report (and the messages) are in English or, with ``lang="it"``, in
    Italian.

    Raises FitRefused naming the cause (and the line), LocalTransformationError
    when ``pairs`` cannot be read or ``save`` cannot be written, and
    SystemNameError for a system name it does not know.
    """
    return _orvalis.fit(pairs=_os.fsdecode(pairs), src=src, dst=dst, model=model, keep_all=keep_all,
                        save="" if save is None else _os.fsdecode(save), lang=lang)
