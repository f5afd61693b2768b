#pragma once

// The GDAL module's functions as the programs see them: one C table, opened
// through the module's only exported symbol. Only plain C types cross, and
// no exception: every call reports a status and, on failure, a message that
// names the file. A module whose table has another version is refused, so
// that a stale module found on the run path never runs against a newer program.
//
// Raise kOrvalisGdalModuleVersion whenever anything in this file changes.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { kOrvalisGdalModuleVersion = 5 };

// What a call of the table ended with.
typedef enum {
    kOrvalisGdalDone = 0,
    kOrvalisGdalFailed = 1,    // GDAL failed: the message names the file and gives GDAL's words
    kOrvalisGdalStopped = 2,   // the copy stopped at a vertex the client did not convert
    kOrvalisGdalAborted = 3,   // the client's feature or closing callback asked to end the copy
    kOrvalisGdalInternal = 4,  // a fault of the module itself (out of memory, ...); the message says what
    kOrvalisGdalCannotHold = 5,  // the output's format cannot hold the input: OrvalisGdalRefusal says why
} OrvalisGdalStatus;

// The message of a call that failed, cut to the buffers' size.
typedef struct {
    char path[4096];
    char detail[4096];
} OrvalisGdalMessage;

// The feature whose vertex stopped a copy: its layer and its ID as GDAL
// numbers it.
typedef struct {
    char layer[1024];
    int64_t feature;
} OrvalisGdalStoppedAt;

// The caller's side of a copy (gdal::CopyClient). `convert` converts one
// vertex in place, with its Z where the geometry has one (`z` NULL where it
// has none), and returns nonzero, or 0 to stop the copy there;
// `feature_written` follows each feature written, with the count so far, and
// returns 0 to end the copy; `closing` is called again and again while the
// output is closed and returns 0 to end the copy there.
typedef struct {
    void* context;
    int (*convert)(void* context, double* x, double* y, double* z);
    int (*feature_written)(void* context, uint64_t written);
    int (*closing)(void* context);
} OrvalisGdalCopyClient;

// Why the output's format cannot hold the input: more than one layer with
// features for a format of one layer (`layers` counts them), or else the
// layer `layer` whose geometries, of type `geometry`, it cannot hold.
typedef struct {
    uint64_t layers;
    char layer[1024];
    char geometry[64];
} OrvalisGdalRefusal;

typedef struct OrvalisGdalFile OrvalisGdalFile;

typedef struct OrvalisGdalModule {
    // First, in every version: the loader reads it before anything else.
    uint32_t version;
    // Opens `path` read-only with one of the `driver_count` drivers named.
    OrvalisGdalStatus (*open)(const char* path, const char* const* drivers, size_t driver_count, OrvalisGdalFile** file,
                              OrvalisGdalMessage* message);
    void (*close)(OrvalisGdalFile* file);
    // The features of every layer; layers that cannot tell count 0.
    OrvalisGdalStatus (*count_features)(OrvalisGdalFile* file, uint64_t* count, OrvalisGdalMessage* message);
    // Sets `heights` nonzero when a layer has 3D geometries.
    OrvalisGdalStatus (*has_heights)(OrvalisGdalFile* file, int* heights, OrvalisGdalMessage* message);
    // Whether GDAL's driver `writer` can hold the file: kOrvalisGdalDone, or
    // kOrvalisGdalCannotHold with `refusal` filled.
    OrvalisGdalStatus (*check_writer)(OrvalisGdalFile* file, const char* writer, OrvalisGdalRefusal* refusal,
                                      OrvalisGdalMessage* message);
    // Writes `output` with GDAL's driver `writer`, every vertex converted by
    // the client, the layers in EPSG:`epsg` (UTM zone `utm_zone` on it when
    // nonzero; no system when `epsg` is 0), once check_writer has accepted
    // the writer. kOrvalisGdalStopped fills `stopped`.
    OrvalisGdalStatus (*copy_converted)(OrvalisGdalFile* file, const char* output, const char* writer, int epsg,
                                        int utm_zone, const OrvalisGdalCopyClient* client,
                                        OrvalisGdalStoppedAt* stopped, OrvalisGdalMessage* message);
    // The coordinate system the layers declare, as WKT 1 with the EPSG code
    // GDAL finds for it (WKT 2 where WKT 1 cannot hold it), cut to
    // `wkt_size`; `wkt` empty when no layer declares one. `systems` counts
    // the different systems the layers declare.
    OrvalisGdalStatus (*declared_system)(OrvalisGdalFile* file, char* wkt, size_t wkt_size, uint32_t* systems,
                                         OrvalisGdalMessage* message);
} OrvalisGdalModule;

// The module's only exported symbol.
#define ORVALIS_GDAL_MODULE_SYMBOL "orvalis_gdal_module"
typedef const OrvalisGdalModule* OrvalisGdalModuleFunction(void);

#ifdef __cplusplus
}
#endif
