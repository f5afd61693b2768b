"""cmake --install puts the package where Debian's python3 finds it."""

import os
import subprocess
import sys

INSTALL_DIR = os.environ["ORVALIS_PYTHON_INSTALL_DIR"]


def test_the_default_prefix_is_on_the_python_path():
    # /usr/local, cmake's default prefix: importable without PYTHONPATH.
    environment = {name: value for name, value in os.environ.items() if name != "PYTHONPATH"}
    path = subprocess.run([sys.executable, "-c", "import sys; print('\\n'.join(sys.path))"], env=environment,
                          capture_output=True, text=True, check=True).stdout.splitlines()
    assert os.path.join("/usr/local", INSTALL_DIR) in path


def test_installed_package_imports_and_converts(tmp_path):
    subprocess.run([os.environ["CMAKE_COMMAND"], "--install", os.environ["ORVALIS_BUILD_DIR"], "--prefix",
                    str(tmp_path)], check=True, capture_output=True)
    package = tmp_path / INSTALL_DIR / "orvalis"
    assert {"__init__.py", "__init__.pyi", "dask.py", "py.typed"} <= {path.name for path in package.iterdir()}
    # A GeoJSON file goes through the GDAL module, which the installed package finds.
    (tmp_path / "in.geojson").write_text('{"type": "FeatureCollection", "features": [{"type": "Feature", '
                                         '"properties": {}, "geometry": {"type": "Point", "coordinates": [13, 42]}}]}')
    script = ("import orvalis, orvalis.dask; print(orvalis.__file__); "
              "print(*orvalis.convert(2600000, 4650000, 'gb:east', 'utm:33:ed50', with_status=True)); "
              "orvalis.convert_file('in.geojson', 'out.geojson', 'geo:ed50', 'geo:wgs84')")
    result = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, capture_output=True, text=True, check=True,
                            env={**os.environ, "PYTHONPATH": str(tmp_path / INSTALL_DIR)})
    installed, converted = result.stdout.splitlines()
    assert installed == str(package / "__init__.py")
    assert converted.endswith(" 0")
    assert "Point" in (tmp_path / "out.geojson").read_text()
