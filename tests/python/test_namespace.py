"""The package's namespace is its documented API: no module or typing name it
uses leaks into it, and its version is the program's."""

import subprocess
import sys

# The API, typed here rather than taken from the package's __all__.
API = {
    "CONVERTED", "NOT_CONVERTIBLE", "OUTSIDE_AREA", "OUTSIDE_GRIDS", "OTHER_GB_ZONE", "FAR_FROM_ZONE",
    "LON_LAT_SWAPPED", "OUTSIDE_LOCAL", "OUTSIDE_GEOID",
    "METHOD_NONE", "METHOD_PROJECTION", "METHOD_TAKEN_EQUAL", "METHOD_DATUM_SHIFT", "METHOD_LOCAL_CORRECTIONS",
    "METHOD_GRID", "METHOD_LOCAL_TRANSFORMATION",
    "ConversionStopped", "Error", "FileError", "FitRefused", "GridError", "LocalTransformationError",
    "OutputExistsError", "SystemNameError",
    "FileSummary", "MethodCount", "Grid", "GridArgument",
    "convert", "convert_file", "describe_method", "engine", "fit",
}
DASK_API = {"convert_array", "convert_dataframe"}


def public_names(module):
    """dir(module) without the underscored names, in a fresh interpreter: an
    imported submodule (orvalis.dask) would be an attribute of the package."""
    script = f"import {module}; print(' '.join(n for n in dir({module}) if not n.startswith('_')))"
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, check=True)
    return set(result.stdout.split())


def test_dir_holds_the_api_alone():
    assert public_names("orvalis") == API
    assert public_names("orvalis.dask") == DASK_API


def test_all_is_the_api():
    import orvalis
    import orvalis.dask

    assert set(orvalis.__all__) == API | {"__version__"}
    assert set(orvalis.dask.__all__) == DASK_API


def test_the_version_is_the_programs(cli):
    import orvalis

    result = cli("--version")
    assert result.returncode == 0, result.stderr
    assert orvalis.__version__ and orvalis.__version__.split(".")[0].isdigit()
    assert orvalis.__version__ in result.stdout.split()
