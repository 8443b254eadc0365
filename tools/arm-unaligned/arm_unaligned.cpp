// Counts the loads and stores of an ARM program under qemu-arm whose address
// is not a multiple of their size (byte accesses are not looked at). The ARM920T's Linux 2.4 leaves an
// unaligned word load to the ARMv4's rotated result (arch/arm/mm/alignment.c,
// by default), which qemu does not model: on the device such a load reads
// something else than here. At the program's end it appends one line to the
// file given as arg=log=PATH (or qemu's log, -d plugin, without one):
//   arm-unaligned: ACCESSES accesses, UNALIGNED unaligned[, at PC (SIZE bytes, ADDRESS)...]
// naming the first few.
//   QEMU_PLUGIN=libarm_unaligned.so,arg=log=PATH qemu-arm PROGRAM ...
//
// Debian's qemu-user ships no plugin header, so the few functions used are
// declared here, as in version 1 of qemu's plugin interface (qemu 7.2).
#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

extern "C" {

typedef uint64_t qemu_plugin_id_t;
typedef uint32_t qemu_plugin_meminfo_t;
struct qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t, struct qemu_plugin_tb*));
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
struct qemu_plugin_insn* qemu_plugin_tb_get_insn(const struct qemu_plugin_tb* tb, size_t index);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn* insn);
const void* qemu_plugin_insn_data(const struct qemu_plugin_insn* insn);
size_t qemu_plugin_insn_size(const struct qemu_plugin_insn* insn);
// flags: 0, no registers; rw: 3, loads and stores.
void qemu_plugin_register_vcpu_mem_cb(struct qemu_plugin_insn* insn,
                                      void (*cb)(unsigned int, qemu_plugin_meminfo_t, uint64_t, void*),
                                      int flags, int rw, void* userdata);
unsigned int qemu_plugin_mem_size_shift(qemu_plugin_meminfo_t info);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, void (*cb)(qemu_plugin_id_t, void*), void* userdata);
void qemu_plugin_outs(const char* string);

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info,
                                                               int argc, char** argv);
}

extern "C" __attribute__((visibility("default"))) const int qemu_plugin_version = 1;

namespace {

const int memoryLoadsAndStores = 3;
const unsigned named = 8;

struct Unaligned {
    uint64_t pc, address;
    unsigned bytes;
};

uint64_t accesses = 0;
uint64_t unaligned = 0;
Unaligned first[named];
std::string logPath;

void accessed(unsigned int, qemu_plugin_meminfo_t info, uint64_t address, void* pc) {
    ++accesses;
    const unsigned bytes = 1u << qemu_plugin_mem_size_shift(info);
    if ((address & (bytes - 1)) == 0) return;
    if (unaligned < named) first[unaligned] = {reinterpret_cast<uint64_t>(pc), address, bytes};
    ++unaligned;
}

// A byte is always aligned: ARM's ldrb and strb, ldrsb, swpb need no
// callback (the blitters make many).
bool bytesOnly(const struct qemu_plugin_insn* insn) {
    if (qemu_plugin_insn_size(insn) != 4) return false;
    uint32_t word;
    std::memcpy(&word, qemu_plugin_insn_data(insn), sizeof word);
    const bool transfer = (word & 0x0C000000u) == 0x04000000u;
    if (transfer) return (word & 0x00400000u) != 0;
    const bool extra = (word & 0x0E000090u) == 0x00000090u && (word & 0x00000060u) != 0;
    if (extra) return (word & 0x00100060u) == 0x00100040u;  // ldrsb
    return (word & 0x0FF00FF0u) == 0x01400090u;             // swpb
}

void translated(qemu_plugin_id_t, struct qemu_plugin_tb* tb) {
    const size_t n = qemu_plugin_tb_n_insns(tb);
    for (size_t i = 0; i < n; ++i) {
        struct qemu_plugin_insn* insn = qemu_plugin_tb_get_insn(tb, i);
        if (bytesOnly(insn)) continue;
        const uint64_t pc = qemu_plugin_insn_vaddr(insn);
        qemu_plugin_register_vcpu_mem_cb(insn, accessed, 0, memoryLoadsAndStores,
                                         reinterpret_cast<void*>(static_cast<uintptr_t>(pc)));
    }
}

void report(qemu_plugin_id_t, void*) {
    char line[1024];
    int used = std::snprintf(line, sizeof line, "arm-unaligned: %" PRIu64 " accesses, %" PRIu64 " unaligned",
                             accesses, unaligned);
    for (uint64_t i = 0; i < unaligned && i < named && used > 0 && used < static_cast<int>(sizeof line);
         ++i) {
        used +=
            std::snprintf(line + used, sizeof line - used, "%s at %08" PRIx64 " (%u bytes, %08" PRIx64 ")",
                          i == 0 ? "," : "", first[i].pc, first[i].bytes, first[i].address);
    }
    if (used > 0 && used < static_cast<int>(sizeof line) - 1) {
        line[used++] = '\n';
        line[used] = '\0';
    }
    if (logPath.empty()) {
        qemu_plugin_outs(line);
        return;
    }
    // One write of one line: the runs of a ctest in parallel share the file.
    const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (fd < 0) return;
    const ssize_t written = ::write(fd, line, std::strlen(line));
    (void)written;
    ::close(fd);
}

}  // namespace

int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t*, int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "log=", 4) == 0) logPath = argv[i] + 4;
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, translated);
    qemu_plugin_register_atexit_cb(id, report, nullptr);
    return 0;
}
