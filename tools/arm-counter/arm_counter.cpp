// Counts the ARM instructions that qemu-arm executes, into buckets that the
// program itself picks with a marker system call it otherwise never makes:
// getppid(bucket) counts into that bucket from there on, getppid(0) stops,
// getppid(reportBucket) prints every bucket on qemu's log (standard error)
// and clears them. Exact: every instruction of every block that the
// program's first thread runs (the one that makes the marker calls; SDL's
// audio thread, where there is one, would fall into any bucket at random).
//   qemu-arm -plugin libarm_counter.so -d plugin PROGRAM ...
// With -plugin libarm_counter.so,arg=profile=N it also prints, at each
// report, the instructions that bucket N ran per block start address, for
// finding where they go (scripts/bench-handheld.sh --profile).
//
// Debian's qemu-user ships no plugin header, so the few functions used are
// declared here, as in version 1 of qemu's plugin interface (qemu 7.2).
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

extern "C" {

typedef uint64_t qemu_plugin_id_t;
struct qemu_info_t;
struct qemu_plugin_tb;

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t, struct qemu_plugin_tb*));
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, void (*cb)(unsigned int, void*),
                                          int flags, void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_syscall_cb(qemu_plugin_id_t id,
                                          void (*cb)(qemu_plugin_id_t, unsigned int, int64_t, uint64_t,
                                                     uint64_t, uint64_t, uint64_t, uint64_t, uint64_t,
                                                     uint64_t, uint64_t));
void qemu_plugin_outs(const char* string);

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info,
                                                               int argc, char** argv);
}

extern "C" __attribute__((visibility("default"))) const int qemu_plugin_version = 1;

namespace {

// getppid on ARM EABI Linux.
const int64_t markerCall = 64;
const uint64_t bucketCount = 8;
const uint64_t reportBucket = 99;

// One running total of the first thread (qemu-user's vCPU 0), added to at the
// start of every block; a marker books what ran since the previous one to
// the bucket that was current.
const unsigned int countedThread = 0;
uint64_t executed = 0;
uint64_t bookedUpTo = 0;
uint64_t current = 0;
uint64_t buckets[bucketCount] = {};

// Block start address to what each ran.
uint64_t profiled = 0;
std::map<uint64_t, uint64_t> profile;

struct Block {
    uint64_t address;
    uint64_t instructions;
};

void blockRan(unsigned int thread, void* data) {
    if (thread != countedThread) return;
    const Block& block = *static_cast<const Block*>(data);
    executed += block.instructions;
    if (profiled != 0 && current == profiled) profile[block.address] += block.instructions;
}

// A block translated again gets a record of its own; the old ones stay, as
// qemu may still run the code they describe.
void translated(qemu_plugin_id_t, struct qemu_plugin_tb* tb) {
    Block* block = new Block{qemu_plugin_tb_vaddr(tb), qemu_plugin_tb_n_insns(tb)};
    qemu_plugin_register_vcpu_tb_exec_cb(tb, blockRan, 0, block);
}

void report() {
    char line[400];
    int used = std::snprintf(line, sizeof line, "arm-counter:");
    for (uint64_t i = 1; i < bucketCount && used > 0 && used < static_cast<int>(sizeof line); ++i) {
        used += std::snprintf(line + used, sizeof line - used, " %" PRIu64, buckets[i]);
        buckets[i] = 0;
    }
    qemu_plugin_outs(line);
    qemu_plugin_outs("\n");
    for (const auto& block : profile) {
        std::snprintf(line, sizeof line, "arm-counter-block: %08" PRIx64 " %" PRIu64 "\n", block.first,
                      block.second);
        qemu_plugin_outs(line);
    }
    profile.clear();
}

void systemCall(qemu_plugin_id_t, unsigned int thread, int64_t number, uint64_t a1, uint64_t, uint64_t,
                uint64_t, uint64_t, uint64_t, uint64_t, uint64_t) {
    if (number != markerCall || thread != countedThread) return;
    // The block that made the call was counted as it began: it is the old bucket's.
    buckets[current] += executed - bookedUpTo;
    bookedUpTo = executed;
    if (a1 == reportBucket) {
        report();
        current = 0;
    } else {
        current = a1 < bucketCount ? a1 : 0;
    }
}

}  // namespace

int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t*, int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "profile=", 8) == 0) profiled = std::strtoull(argv[i] + 8, nullptr, 10);
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, translated);
    qemu_plugin_register_vcpu_syscall_cb(id, systemCall);
    return 0;
}
