#!/usr/bin/python3
"""Expected results of the local ED50 / ROMA40 corrections, for tests/convert.

The correction tables below are typed from the published tables; the
Transverse Mercator steps (placing points, changes of zone) are PROJ's
+proj=tmerc +approx on the International 1909 ellipsoid, through Debian's
python3-pyproj. Nothing here comes from the C++ code.

    /usr/bin/python3 tests/tools/correction_references.py > tests/convert/correction_references.inc

Each row: a place, the input zone and grid point, the code (region 1..8 or
sector + 100 for Gauss-Boaga -> UTM, sector 1..3 for UTM -> Gauss-Boaga) and
zone the locate step must find, the point re-projected into that zone, the
output zone and the corrected point in it.
"""

import math
import sys

import pyproj

# --- Correction tables, as published -------------------------------------

# Region polynomials, Gauss-Boaga ROMA40 -> UTM ED50: factors of v, u, v^2,
# v*u, u^2, v^3, u^3 in A (scale) and B (rotation), regions 1 to 8.
REGION_A = [
    [-3.5382075e-12, -1.998345e-12, 1.159362e-18, -9.4055003e-18, 8.0282624e-18, 1.0212439e-22, -3.9394937e-23],
    [-5.5741891e-12, -1.815481e-12, 3.147462e-18, -9.3700572e-18, 8.7037633e-18, 1.9087308e-23, 5.8997968e-23],
    [-2.2485316e-12, -8.315003e-14, -2.0242683e-17, -1.2799406e-17, -1.1404888e-17, -1.5794069e-22, 8.8377519e-23],
    [-6.3638742e-12, -2.1517352e-12, -2.2277865e-18, -6.8650713e-19, -1.6218283e-17, 2.2137536e-23, 1.2183695e-22],
    [-5.7772589e-12, 1.4074844e-12, -6.1694948e-18, 3.5733184e-18, -4.7974849e-18, 4.0695392e-23, -1.2594824e-23],
    [-9.1584492e-13, -1.036309e-12, 1.7810808e-17, 1.8639849e-17, 2.5054545e-17, -5.2772787e-23, 8.1064655e-23],
    [-6.1073706e-12, -4.2153731e-12, -5.8997011e-17, 2.0050374e-17, 5.275427e-18, -1.1736308e-22, 5.3941379e-23],
    [0, 0, 0, 0, 0, 0, 0],
]
REGION_B = [
    [-1.0708667e-12, -1.3077246e-12, 6.5675493e-18, -1.8744073e-19, 1.9676796e-17, -3.8053119e-23, 3.2338641e-24],
    [-3.2899631e-13, 2.2401011e-12, -2.4702647e-19, -3.5721116e-18, -9.5362397e-18, -2.8065991e-23, -2.9628725e-23],
    [4.0175034e-13, 1.58781e-14, -1.7577635e-17, -1.4159649e-18, -1.0127044e-17, -8.483754e-23, 2.3773518e-22],
    [-3.8361066e-13, 1.208942e-13, -5.6047299e-18, -1.8141123e-17, -4.0170857e-17, -8.663682e-24, 4.6979222e-22],
    [5.1517143e-13, 4.67501e-12, -7.4705274e-19, -4.7615377e-18, -8.3246512e-18, -3.0736007e-23, -5.4356288e-23],
    [-3.5436058e-12, 4.81837e-13, 6.0864498e-18, -1.1457967e-17, -3.0739571e-17, -1.5158153e-23, -3.0198897e-23],
    [-1.3143347e-12, 7.5253516e-12, 4.2855378e-17, 4.9826682e-17, -2.0305743e-17, 3.7513064e-23, -7.2723744e-23],
    [0, 0, 0, 0, 0, 0, 0],
]
# Per region: constant terms of A and B, origin N0 and E0 (E0 without the
# false easting), shifts in northing and easting.
REGION_A0 = [0, 0, 0, 0, 0, 0, 0, 1.5501e-05]
REGION_B0 = [0, 0, 0, 0, 0, 0, 0, 1.7031e-05]
REGION_N0 = [4993812.4, 5042068.92, 4776806.57, 4990908.5, 4659776.62, 4364781.84, 4169680.88, 0]
REGION_E0 = [-57192.43, 178213.26, 163058.03, -223267.82, -75590.87, 137250.48, -62028.53, 0]
REGION_SHIFT_N = [180.07, 176.96, 184.37, 174.24, 183.78, 186.03, 195.05, 111.36]
REGION_SHIFT_E = [55.07, 52.68, 51.5, 64.17, 60.83, 55.99, 58.86, 127.85]

# Sector affine transformations on full eastings E and northings N:
# N' = c0 N + c1 E + c2, E' = c3 N + c4 E + c5.
SECTOR_GB_TO_ED50 = [
    [0.999994256, -5.977e-06, 217.91, 8.612e-06, 1.000005177, -999997.95],
    [1.000003689, 3.9252e-05, 105.31, -1.7929e-05, 1.00001345, -999888.25],
    [0.999977659, 2.648e-06, 280.01, 6.234e-06, 0.99999204, -2019947.75],
]
# Sector 2's h3 is published as -1.7929e-05. The row is the near inverse of
# the one above, whose g3 is -1.7929e-05, so h3 is +1.7929e-05 (sectors 1
# and 3 show the pattern); the program uses the mended sign.
SECTOR_ED50_TO_GB = [
    [1.000005744, 5.977e-06, -211.94, -8.612e-06, 0.999994823, 999992.78],
    [0.99999631, -3.9251e-05, -144.55, 1.7929e-05, 0.999986548, 999874.79],
    [1.000022342, -2.648e-06, -285.37, -6.234e-06, 1.00000796, 2019963.83],
]

# The zone each fit works in: E0 of regions 1 to 3 is measured from 9 E,
# of regions 4 to 7 from 15 E; Sardinia (region 8) and sectors 1 and 2 lie
# west of 12 E, sector 3 east of it.
REGION_ZONE = [32, 32, 32, 33, 33, 33, 33, 32]
SECTOR_ZONE = [32, 32, 33]

# --- Areas, ED50 degrees: (west, east, south, north) ----------------------

VALIDITY_AREA = (4.241666, 21.463812, 34.091225, 48.848855)
SECTORS = [  # sector number by position
    (4.241666, 12.0, 41.899782, 48.848855),
    (4.241666, 12.0, 34.091225, 41.899782),
    (12.0, 21.463812, 34.091225, 48.848855),
]
REGION_BOXES = [  # (region, box), in search order
    (1, (6.574064, 8.627643, 43.696416, 46.579324)),
    (2, (8.627643, 11.208746, 43.922497, 47.163007)),
    (2, (11.208746, 12.395677, 43.696416, 47.163007)),
    (4, (12.395677, 14.072452, 43.696416, 47.163007)),
    (3, (8.627643, 11.208746, 43.696416, 43.922497)),
    (3, (8.627643, 12.395677, 41.9066, 43.696416)),
    (5, (12.395677, 16.088351, 40.267505, 43.696416)),
    (6, (16.088351, 18.594093, 40.267505, 42.452965)),
    (6, (15.428945, 18.594093, 37.592201, 40.267505)),
    (7, (12.056555, 15.428945, 36.669032, 38.534209)),
    (8, (7.403032, 10.45514, 38.270447, 41.92544)),
]

# --- Independent projection steps -----------------------------------------

INTL = "+a=6378388.0 +b=6356911.94613"
GB_FALSE_EASTING = {32: 1500000.0, 33: 2520000.0}


def tmerc(lon0, false_easting):
    return pyproj.Proj(f"+proj=tmerc +approx +lat_0=0 +lon_0={lon0} +k_0=0.9996 "
                       f"+x_0={false_easting} +y_0=0 {INTL} +units=m +no_defs")


def gauss_boaga(zone):
    return tmerc(6 * zone - 183, GB_FALSE_EASTING[zone])


def utm(zone):
    return tmerc(6 * zone - 183, 500000.0)


def reproject(frm, to, east, north):
    lon, lat = frm(east, north, inverse=True)
    return to(lon, lat)


# ROMA40 and ED50 geographic positions by their three-parameter shifts to
# WGS84 (used only to tell which box holds a point; every point keeps a
# margin that no difference between shift formulas can cross).
ROMA40 = pyproj.CRS.from_proj4(f"+proj=longlat {INTL} +towgs84=-49.23,-8.33,62.54 +no_defs")
ED50 = pyproj.CRS.from_proj4(f"+proj=longlat {INTL} +towgs84=-87,-98,-121 +no_defs")
ROMA40_TO_ED50 = pyproj.Transformer.from_crs(ROMA40, ED50, always_xy=True)
ED50_TO_ROMA40 = pyproj.Transformer.from_crs(ED50, ROMA40, always_xy=True)

MARGIN = 2e-4  # degrees, about 20 m


def inside(box, lon, lat):
    west, east, south, north = box
    return west <= lon <= east and south <= lat <= north


def gb_code(lon, lat):
    """Code of LocateGBPoint for an ED50 position: region, else sector + 100."""
    if not inside(VALIDITY_AREA, lon, lat):
        return 0
    for region, box in REGION_BOXES:
        if inside(box, lon, lat):
            return region
    return 100 + utm_sector(lon, lat)


def utm_sector(lon, lat):
    if not inside(VALIDITY_AREA, lon, lat):
        return 0
    return next(s + 1 for s, box in enumerate(SECTORS) if inside(box, lon, lat))


def settled(classify, lon, lat):
    """The class of a position, refused when a nearby position differs."""
    found = classify(lon, lat)
    for dlon in (-MARGIN, 0, MARGIN):
        for dlat in (-MARGIN, 0, MARGIN):
            if classify(lon + dlon, lat + dlat) != found:
                sys.exit(f"{lon} {lat} lies within {MARGIN} degrees of a box edge")
    return found


# --- The corrections --------------------------------------------------------

def gb_zone_of_easting(east):
    return 32 if east <= 2000000.0 else 33


def correct_gb_to_utm(east, north, code):
    """UTM ED50 in the zone of the fit, from Gauss-Boaga ROMA40 in it."""
    E, N = east, north
    if code <= 100:
        r = code - 1
        e = E - GB_FALSE_EASTING[gb_zone_of_easting(E)]
        v = N - REGION_N0[r]
        u = e - REGION_E0[r]
        a, b = REGION_A[r], REGION_B[r]
        A = a[0] * v + a[1] * u + a[2] * (v * v) + a[3] * (v * u) + a[4] * (u * u) + a[5] * (v * v * v) \
            + a[6] * (u * u * u) + REGION_A0[r]
        B = b[0] * v + b[1] * u + b[2] * (v * v) + b[3] * (v * u) + b[4] * (u * u) + b[5] * (v * v * v) \
            + b[6] * (u * u * u) + REGION_B0[r]
        return A * e + e - B * N + REGION_SHIFT_E[r] + 500000.0, A * N + N + B * e + REGION_SHIFT_N[r]
    g = SECTOR_GB_TO_ED50[code - 101]
    return g[3] * N + g[4] * E + g[5], g[0] * N + g[1] * E + g[2]


def correct_utm_to_gb(east, north, sector):
    E, N = east, north
    h = SECTOR_ED50_TO_GB[sector - 1]
    return h[3] * N + h[4] * E + h[5], h[0] * N + h[1] * E + h[2]


def fit_zone(code):
    return REGION_ZONE[code - 1] if code <= 100 else SECTOR_ZONE[code - 101]


# --- Cases ------------------------------------------------------------------

def natural_zone(lon):
    return 32 if lon < 12.0 else 33


def zones(lon):
    """Input and output zones: the point's own, and both near 12 E. Farther
    than 3.4 degrees from a central meridian the truncated series of a change
    of zone part from PROJ's by more than a millimetre."""
    return (32, 33) if 11.6 <= lon <= 12.4 else (natural_zone(lon),)


def mm(value):
    return round(value, 3)


def gb_to_utm_rows(place, lon, lat):
    """Rows for a ROMA40 position, one per input and output zone."""
    ed50_lon, ed50_lat = ROMA40_TO_ED50.transform(lon, lat)
    code = settled(gb_code, ed50_lon, ed50_lat)
    zone = fit_zone(code)
    rows = []
    for zone_in in zones(lon):
        east, north = map(mm, gauss_boaga(zone_in)(lon, lat))
        fit_east, fit_north = (east, north) if zone_in == zone else \
            reproject(gauss_boaga(zone_in), gauss_boaga(zone), east, north)
        corrected = correct_gb_to_utm(fit_east, fit_north, code)
        for zone_out in zones(lon):
            out_east, out_north = corrected if zone_out == zone else reproject(utm(zone), utm(zone_out), *corrected)
            rows.append((place, zone_in, east, north, code, zone, fit_east, fit_north, zone_out, out_east, out_north))
    return rows


def utm_to_gb_rows(place, lon, lat):
    """Rows for an ED50 position, one per input and output zone."""
    sector = settled(utm_sector, lon, lat)
    zone = SECTOR_ZONE[sector - 1]
    rows = []
    for zone_in in zones(lon):
        east, north = map(mm, utm(zone_in)(lon, lat))
        fit_east, fit_north = (east, north) if zone_in == zone else reproject(utm(zone_in), utm(zone), east, north)
        corrected = correct_utm_to_gb(fit_east, fit_north, sector)
        for zone_out in zones(lon):
            out_east, out_north = corrected if zone_out == zone else \
                reproject(gauss_boaga(zone), gauss_boaga(zone_out), *corrected)
            rows.append((place, zone_in, east, north, sector, zone, fit_east, fit_north, zone_out, out_east, out_north))
    return rows


# Gauss-Boaga points (ROMA40 degrees): three per region, spread over its
# boxes and away from its origin; three per sector outside every region box.
GB_PLACES = [
    ("region 1, Aosta", 7.32, 45.74), ("region 1, south-west", 6.75, 44.0), ("region 1, north-east", 8.45, 46.4),
    ("region 2, Splugen", 8.9, 47.0), ("region 2, Genova", 9.5, 44.1), ("region 2, east of 12 E", 12.3, 43.8),
    ("region 2, Cortina", 11.9, 46.9),
    ("region 3, La Spezia", 9.0, 43.8), ("region 3, Grosseto", 10.3, 42.1), ("region 3, east of 12 E", 12.3, 43.6),
    ("region 4, Tarvisio", 12.5, 47.0), ("region 4, Trieste", 13.9, 45.6), ("region 4, Ancona", 13.0, 43.8),
    ("region 5, Roma", 12.49, 41.9), ("region 5, Potenza", 15.9, 40.4), ("region 5, Pescara", 13.5, 43.5),
    ("region 6, Lecce", 18.4, 40.5), ("region 6, Messina", 15.6, 37.8), ("region 6, Gargano", 16.5, 42.3),
    ("region 7, Trapani", 12.2, 38.4), ("region 7, Pachino", 15.3, 36.8), ("region 7, Agrigento", 13.4, 37.3),
    ("region 8, Cagliari", 9.11, 39.22), ("region 8, Corsica strait", 10.3, 41.8), ("region 8, west", 7.5, 40.5),
    ("sector 1, Lyon", 5.5, 45.0), ("sector 1, Valais", 7.5, 47.5), ("sector 1, Munich", 11.5, 48.3),
    ("sector 2, Algeria", 5.0, 36.0), ("sector 2, Balearic sea", 6.5, 40.5), ("sector 2, Tyrrhenian", 11.0, 41.0),
    ("sector 3, Lampedusa", 12.6, 35.5), ("sector 3, Albania", 19.5, 40.0), ("sector 3, Salzburg", 14.5, 48.0),
    # The dividing parallel west of 12 E: ROMA40 lies about 3" south of ED50.
    ("sector 2 under the parallel", 6.0, 41.898), ("sector 1 over the parallel", 6.0, 41.9),
    # 12 E inside the region boxes that straddle it: one fit, zone 32, both sides.
    ("12 E strip, region 3 west", 11.998, 42.5), ("12 E strip, region 3 east", 12.002, 42.5),
    ("12 E strip, region 2 west", 11.998, 45.0), ("12 E strip, region 2 east", 12.002, 45.0),
    # 12 E outside them: the ED50 longitude (about 3.8" east of the ROMA40
    # one) picks the sector and with it the zone.
    ("12 E strip, sector 2", 11.997, 41.5), ("12 E strip, ED50 east of 12 E", 11.9995, 41.5),
    ("12 E strip, sector 3", 12.003, 41.5),
    ("12 E strip, sector 1", 11.997, 47.6), ("12 E strip, ED50 east of 12 E", 11.9995, 47.6),
    ("12 E strip, sector 3", 12.003, 47.6),
    ("12 E strip, sector 2", 11.997, 36.3), ("12 E strip, ED50 east of 12 E", 11.9995, 36.3),
    ("12 E strip, sector 3", 12.003, 36.3),
]

# UTM points (ED50 degrees): three per sector, inside region boxes or not.
UTM_PLACES = [
    ("sector 1, Lyon", 5.5, 45.0), ("sector 1, Milano", 9.19, 45.46), ("sector 1, Munich", 11.5, 48.3),
    ("sector 2, Algeria", 5.0, 36.0), ("sector 2, Cagliari", 9.11, 39.22), ("sector 2, Tyrrhenian", 11.0, 41.0),
    ("sector 3, Lampedusa", 12.6, 35.5), ("sector 3, Bari", 16.87, 41.13), ("sector 3, Salzburg", 14.5, 48.0),
    ("sector 1 over the parallel", 6.0, 41.9001), ("sector 2 under the parallel", 6.0, 41.8995),
    ("12 E strip, sector 2", 11.9997, 41.5), ("12 E strip, sector 3", 12.0003, 41.5),
    ("12 E strip, sector 1", 11.9997, 45.0), ("12 E strip, sector 3", 12.0003, 45.0),
    ("12 E strip, sector 1", 11.9997, 47.6), ("12 E strip, sector 3", 12.0003, 47.6),
]


def emit(name, rows):
    print(f"constexpr CorrectionCase {name}[] = {{")
    for place, zone_in, east, north, code, zone, fit_east, fit_north, zone_out, out_east, out_north in rows:
        print(f'    {{"{place}", {zone_in}, {east:.3f}, {north:.3f}, {code}, {zone}, {fit_east:.6f}, {fit_north:.6f}, '
              f'{zone_out}, {out_east:.6f}, {out_north:.6f}}},')
    print("};")


def main():
    print("// Generated by tests/tools/correction_references.py; do not edit.")
    print("// {place, zone in, east, north, code, zone of the fit, east, north in it, zone out, east, north}")
    print()
    print("// Gauss-Boaga ROMA40 -> UTM ED50: code 1..8 region, 101..103 sector.")
    emit("kGaussBoagaToUtm", [row for place in GB_PLACES for row in gb_to_utm_rows(*place)])
    print()
    print("// UTM ED50 -> Gauss-Boaga ROMA40: code = sector.")
    emit("kUtmToGaussBoaga", [row for place in UTM_PLACES for row in utm_to_gb_rows(*place)])


if __name__ == "__main__":
    main()
