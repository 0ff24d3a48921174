// Flush and Open of the store against its size: both must grow linearly with the keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/io/store.h"

namespace {

namespace fs = std::filesystem;

// A scratch data directory holding a flushed store of `keys` keys, half ints, half strings.
class ScratchStore {
public:
    ScratchStore(const char* name, int keys)
        : dir(fs::temp_directory_path() /
              ("foodtruck-store-bench-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(dir);
        store = rt::Store::Open(dir, nullptr);
        for (int i = 0; i < keys; ++i) {
            const std::string key = "Key" + std::to_string(i);
            if (i % 2 == 0) {
                store->SetInt(key, i * 7919);
            } else {
                store->SetString(key, "value of " + key);
            }
        }
        store->Flush();
    }
    ~ScratchStore() {
        store.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<rt::Store> store;
};

void BM_StoreFlush(benchmark::State& state) {
    ScratchStore scratch("flush", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!scratch.store->Flush()) state.SkipWithError("flush failed");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreFlush)->RangeMultiplier(8)->Range(32, 16384)->Complexity(benchmark::oN);

void BM_StoreOpen(benchmark::State& state) {
    ScratchStore scratch("open", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(rt::Store::Open(scratch.dir, nullptr));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreOpen)->RangeMultiplier(8)->Range(32, 16384)->Complexity(benchmark::oN);

}  // namespace
