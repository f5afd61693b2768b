import os
from typing import Callable, Literal, NamedTuple, Optional, Sequence, Tuple, Union, overload

import numpy as np
from numpy.typing import ArrayLike, NDArray

__version__: str

CONVERTED: int
OUTSIDE_AREA: int
NOT_CONVERTIBLE: int
OUTSIDE_GRIDS: int
OTHER_GB_ZONE: int
FAR_FROM_ZONE: int
LON_LAT_SWAPPED: int
OUTSIDE_LOCAL: int
OUTSIDE_GEOID: int
METHOD_NONE: int
METHOD_PROJECTION: int
METHOD_TAKEN_EQUAL: int
METHOD_DATUM_SHIFT: int
METHOD_LOCAL_CORRECTIONS: int
METHOD_GRID: int
METHOD_LOCAL_TRANSFORMATION: int

class Error(Exception): ...
class SystemNameError(Error, ValueError): ...
class ConversionStopped(Error): ...
class OutputExistsError(ConversionStopped, FileExistsError): ...
class FileError(Error, OSError): ...
class GridError(FileError): ...
class LocalTransformationError(FileError): ...
class FitRefused(Error): ...

class MethodCount(NamedTuple):
    kind: int
    name: str
    accuracy: str
    points: int

class FileSummary(NamedTuple):
    count: int
    item: Literal["lines", "records", "features"]
    seconds: float
    methods: Tuple[MethodCount, ...]
    @property
    def points(self) -> int: ...

_Scalar = Union[float, int, np.number]
_Array = NDArray[np.float64]
Grid = Union[str, os.PathLike[str]]
GridArgument = Union[Grid, Sequence[Grid], None]

@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[False] = ...) -> Tuple[float, float]: ...
@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[True]) -> Tuple[float, float, int]: ...
@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[False] = ...) -> Tuple[float, float, int]: ...
@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[True]) -> Tuple[float, float, int, int]: ...
@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: _Scalar, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[False] = ...) -> Tuple[float, float, float]: ...
@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: _Scalar, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[True]) -> Tuple[float, float, float, int]: ...
@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: _Scalar, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[False] = ...) -> Tuple[float, float, float, int]: ...
@overload
def convert(x: _Scalar, y: _Scalar, src: str, dst: str, *, h: _Scalar, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[True]) -> Tuple[float, float, float, int, int]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[False] = ...) -> Tuple[_Array, _Array]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[True]) -> Tuple[_Array, _Array, NDArray[np.int32]]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[False] = ...) -> Tuple[_Array, _Array, NDArray[np.uint8]]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: None = ..., grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[True]) -> Tuple[_Array, _Array, NDArray[np.uint8], NDArray[np.int32]]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: ArrayLike, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[False] = ...) -> Tuple[_Array, _Array, _Array]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: ArrayLike, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[False] = ...,
            with_method: Literal[True]) -> Tuple[_Array, _Array, _Array, NDArray[np.int32]]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: ArrayLike, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[False] = ...) -> Tuple[_Array, _Array, _Array, NDArray[np.uint8]]: ...
@overload
def convert(x: ArrayLike, y: ArrayLike, src: str, dst: str, *, h: ArrayLike, grid: GridArgument = ...,
            grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
            geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...,
            threads: Optional[int] = ..., with_status: Literal[True],
            with_method: Literal[True]) -> Tuple[_Array, _Array, _Array, NDArray[np.uint8], NDArray[np.int32]]: ...

def describe_method(method: Union[int, np.integer], *, grid: GridArgument = ...,
                    local: Optional[Union[str, os.PathLike[str]]] = ...,
                    geoid: Optional[Union[str, os.PathLike[str]]] = ...,
                    lang: Literal["en", "it"] = ...) -> str: ...

@overload
def engine(x: _Scalar, y: _Scalar, *, in_sys: int, in_zone: int, in_unit: int, in_datum: int, out_sys: int,
           out_zone: int, out_unit: int, out_datum: int, in_parm: Optional[Sequence[float]] = ...,
           out_parm: Optional[Sequence[float]] = ..., err_mode: int = ..., err_file: str = ...,
           parm_mode: int = ..., parm_file: str = ..., nad27: str = ..., nad83: str = ...) -> Tuple[float, float, int]: ...
@overload
def engine(x: ArrayLike, y: ArrayLike, *, in_sys: int, in_zone: int, in_unit: int, in_datum: int, out_sys: int,
           out_zone: int, out_unit: int, out_datum: int, in_parm: Optional[Sequence[float]] = ...,
           out_parm: Optional[Sequence[float]] = ..., err_mode: int = ..., err_file: str = ...,
           parm_mode: int = ..., parm_file: str = ..., nad27: str = ...,
           nad83: str = ...) -> Tuple[_Array, _Array, NDArray[np.int32]]: ...

def convert_file(src_path: Union[str, os.PathLike[str]], dst_path: Union[str, os.PathLike[str]], src: str, dst: str,
                 overwrite: bool = ..., progress: Optional[Callable[[int, int], object]] = ..., *,
                 lang: Literal["en", "it"] = ..., grid: GridArgument = ...,
                 grid_fallback: bool = ..., local: Optional[Union[str, os.PathLike[str]]] = ...,
                 header_lines: int = ..., columns: Optional[Union[str, Sequence[int]]] = ...,
                 geoid: Optional[Union[str, os.PathLike[str]]] = ..., keep_heights: bool = ...) -> FileSummary: ...

def fit(pairs: Union[str, os.PathLike[str]], src: str, dst: str, *,
        model: Literal["shift", "helmert", "affine"] = ..., keep_all: bool = ...,
        save: Optional[Union[str, os.PathLike[str]]] = ..., lang: Literal["en", "it"] = ...) -> str: ...
