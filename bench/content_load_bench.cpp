// Loading a large symbol file: 30,000 symbols, and one symbol placing its most children with
// as many instance names. Keys and names are checked in time that grows with their number,
// not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/content_loader.h"
#include "platform/runtime.h"

namespace {

std::string manySymbols(int n) {
    std::string t = "{\"symbols\": {\n";
    for (int i = 0; i < n; ++i)
        t += "\"S" + std::to_string(i) + "\": {\"size\": [10, 10], \"frames\": 2},\n";
    return t + "\"Room\": {\"children\": [{\"name\": \"a\", \"symbol\": \"S0\"}]}}}";
}

std::string manyChildren(int n) {
    std::string t = "{\"symbols\": {\"E\": {}, \"Room\": {\"frames\": 3, \"children\": [\n";
    for (int i = 0; i < n; ++i)
        t += std::string(i ? "," : "") + "{\"name\": \"c" + std::to_string(i) +
             "\", \"symbol\": \"E\", \"frames\": [1, 2]}\n";
    return t + "]}}}";
}

void load(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        orv::Runtime rt;
        orv::loadSymbolText(text, "bench.json", rt.library());
        orv::checkReferences(rt.library());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void loadManySymbols(benchmark::State& state) {
    load(state, manySymbols(static_cast<int>(state.range(0))));
}
BENCHMARK(loadManySymbols)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void loadManyChildren(benchmark::State& state) {
    load(state, manyChildren(static_cast<int>(state.range(0))));
}
BENCHMARK(loadManyChildren)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
