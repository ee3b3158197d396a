/*
 * Reads the layer file into a list of records and names the table's layers from it, skipping
 * entries that do not fit.
 */
#include "engine/content/LayerList.h"

#include "engine/content/Assets.h"
#include "engine/content/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

int LayerList::Apply(LayerTable& table) {
    const auto doc = Assets::ReadJson(Assets::Root() / kFile);
    if (!doc) {
        Log::Warning("{}: no layer list", kFile);
        return 0;
    }
    JsonDiagnostics diag(kFile);
    cLayerList list;
    FromJson(*doc, list, diag);
    int named = 0;
    for (const cLayerEntry& e : list.layers) {
        // An entry without an index keeps the record's -1 and is dropped here.
        if (e.index < 0 || e.index >= LayerTable::kCount || e.name.empty()) {
            Log::Warning("{}: layer {} \"{}\" skipped", kFile, e.index, e.name);
            continue;
        }
        const int existing = table.Find(e.name);
        // The same name at the same index passes and is counted again; only a different index is
        // refused.
        if (existing >= 0 && existing != e.index) {
            Log::Warning("{}: layer \"{}\" is already layer {}", kFile, e.name, existing);
            continue;
        }
        table.SetName(e.index, e.name);
        ++named;
    }
    return named;
}

}  // namespace engine
