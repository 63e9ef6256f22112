// Cost of one Zav__Est call per knowledge-base record, next to the physical
// floor: reading the same file plainly, once, as the call reads it, in the
// same run. From the size on at which the call reads the file in two halves
// side by side (where this thread may run on two processors or more), the
// floor reads it in the same two halves, each by a thread of its own.
//
// The library takes its data-file paths from the directory that is current
// when it is loaded, so the program first moves into a scratch directory of
// its own and starts itself again there. Everything it writes (knowledge
// bases up to 440 MB, settings, the report file) stays in that directory,
// which is removed at the end.
//
// BM_ZavEstFixedCost first gives the cost of a call on an empty knowledge
// base. Per size the table then shows: ns_per_record (the call), floor_ns_per_record
// (one plain read), ratio (call / floor), readers (threads reading the file,
// in the call and in the floor alike) and maxrss_MB (peak resident memory
// of the process so far: it must not grow with the file). Call and floor
// alternate within each iteration, so both meet the same load.
#include "KnowledgeRecord.h"
#include "Zav1.h"
#include "Zav1Crypt.h"
#include "Zav4.h"
#include "Zav_41.h"
#include "event_record.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace kb = zav::knowledge;
namespace fs = std::filesystem;

constexpr const char* kScratchVariable = "ZAV_BENCH_SCRATCH";

std::int64_t g_records = -1; // size of the knowledge base on disk

// Writes a knowledge base of n records in chunks: a mix of events that are
// comparable with a new event, alike only, and neither, with varied flags.
void writeKnowledgeBase(std::int64_t n) {
    std::ofstream out("Zav.knw", std::ios::binary | std::ios::trunc);
    constexpr std::int64_t chunk = 4096;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(chunk) * kb::kRecordSize);
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (std::int64_t done = 0; done < n;) {
        const std::int64_t count = std::min(chunk, n - done);
        for (std::int64_t i = 0; i < count; ++i) {
            kb::TKnowledgeRecord r = kb::TKnowledgeRecord::newEvent();
            r.Numbers[kb::kOptimalNumber] = static_cast<std::int32_t>(50 + next() % 200);
            r.Numbers[kb::kAverageAge] = static_cast<std::int32_t>(15 + next() % 40);
            r.Numbers[kb::kPercentMen] = static_cast<std::int32_t>(30 + next() % 50);
            r.Numbers[kb::kCategorisation] = static_cast<std::int32_t>(35 + next() % 30);
            if (next() % 20 == 0)
                r.Numbers[kb::kAverageAge] = -999;
            for (int k = 1; k <= kb::kOutcomeCount; ++k)
                r.outcome(k) = next() % 5 == 0 ? 1 : 0;
            kb::encodeRecord(r, bytes.data() + static_cast<std::size_t>(i) * kb::kRecordSize);
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(count * std::int64_t(kb::kRecordSize)));
        done += count;
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "bench_est: cannot write Zav.knw\n");
        std::exit(1);
    }
}

// The threads that read a knowledge base of n records, as the library
// decides: two from kRecordsReadInHalves records on when this thread may
// run on two processors or more.
int Readers(std::int64_t n) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int processors =
        ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 2;
    return n >= kRecordsReadInHalves && processors >= 2 ? 2 : 1;
}

// Reads `bytes` bytes of fd from `offset` in blocks of 1 MiB.
void plainReadAt(int fd, off_t offset, off_t bytes) {
    constexpr std::size_t kPlainBlock = std::size_t(1) << 20;
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kPlainBlock);
    std::uint64_t sum = 0;
    for (off_t end = offset + bytes; offset < end;) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(end - offset, kPlainBlock));
        const ssize_t n = ::pread(fd, buffer.get(), want, offset);
        if (n <= 0)
            break;
        sum += buffer[0];
        offset += n;
    }
    benchmark::DoNotOptimize(sum);
}

// The floor: one plain read of the whole file; with two readers the first
// half here and the second by a thread of its own, split where the library
// splits it.
void plainRead(int readers) {
    const int fd = ::open("Zav.knw", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    const off_t size = static_cast<off_t>(g_records * std::int64_t(kb::kRecordSize));
    if (readers < 2) {
        plainReadAt(fd, 0, size);
    } else {
        const off_t half = static_cast<off_t>(g_records / 2 * std::int64_t(kb::kRecordSize));
        std::jthread second(plainReadAt, fd, half, size - half);
        plainReadAt(fd, 0, half);
    }
    ::close(fd);
}

double maxRssMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ZavEst(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    if (g_records != n) {
        writeKnowledgeBase(n);
        g_records = n;
    }
    const TEventParameters P = zav::NewEventParameters();
    const int readers = Readers(n);
    using Clock = std::chrono::steady_clock;
    double estSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        // The report file is emptied outside the measured time, as the
        // program does before a computation.
        std::ofstream("work/Zav.$$$", std::ios::trunc).close();
        const auto t0 = Clock::now();
        Zav__Est(&P);
        const auto t1 = Clock::now();
        plainRead(readers);
        const auto t2 = Clock::now();
        const double est = std::chrono::duration<double>(t1 - t0).count();
        estSeconds += est;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(est);
    }
    const double perRecord = 1e9 / (static_cast<double>(state.iterations()) * double(n));
    state.counters["ns_per_record"] = estSeconds * perRecord;
    state.counters["floor_ns_per_record"] = floorSeconds * perRecord;
    state.counters["ratio"] = estSeconds / floorSeconds;
    state.counters["readers"] = readers;
    state.counters["maxrss_MB"] = maxRssMegabytes();
}
BENCHMARK(BM_ZavEst)
    ->RangeMultiplier(10)
    ->Range(100, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The cost of a call apart from the knowledge base itself: settings,
// the date, the report lines. Measured on an empty knowledge base.
void BM_ZavEstFixedCost(benchmark::State& state) {
    if (g_records != 0) {
        writeKnowledgeBase(0);
        g_records = 0;
    }
    const TEventParameters P = zav::NewEventParameters();
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("work/Zav.$$$", std::ios::trunc).close();
        state.ResumeTiming();
        Zav__Est(&P);
    }
}
BENCHMARK(BM_ZavEstFixedCost)->Unit(benchmark::kMicrosecond);

// Moves into a fresh scratch directory and starts this program again there;
// returns only in the restarted program.
void restartInScratchDirectory(char** argv) {
    if (std::getenv(kScratchVariable) != nullptr)
        return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/zav-bench-est.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
        std::perror("bench_est: scratch directory");
        std::exit(1);
    }
    ::setenv(kScratchVariable, pattern.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (pattern + "/cache").c_str(), 1);
    ::execv("/proc/self/exe", argv);
    std::perror("bench_est: restart");
    fs::remove_all(pattern);
    std::exit(1);
}

} // namespace

// Nothing here sets a locale, so the benchmark library prints its numbers
// through printf in the C form.
int main(int argc, char** argv) {
    restartInScratchDirectory(argv);
    const fs::path scratch = std::getenv(kScratchVariable);
    fs::create_directories("work");
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", false);
    Write_Registry_String("Set", "Path", (scratch / "work").string());
    Close_Registry();
    std::ofstream("Zav.knd", std::ios::binary) << Crypt_Write("31-03-2024") << "\r\n";

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratch);
    return 0;
}
