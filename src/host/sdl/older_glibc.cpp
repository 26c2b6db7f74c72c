// Linked into the Linux tarball's game alone, which is to start with glibc 2.34. The C++ runtime
// and its unwinder, linked in from the build machine's GCC, name two functions that glibc gained
// later: libstdc++'s std::random_device can draw from arc4random (2.36), which the game never
// asks of it, and libgcc finds the unwind tables of a frame with _dl_find_object (2.35) when
// an exception is thrown. Defined here, the references are resolved inside the game and ask no
// version of the system's glibc; each does what glibc's does, with what 2.34 has. Hidden, so that
// the libraries SDL opens keep the system's own.
#include <dlfcn.h>
#include <link.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>

namespace {

struct Search {
  std::uintptr_t pc;
  dl_find_object* found;
};

// The loaded object whose segments hold the address, as glibc describes it.
int FindObject(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<Search*>(data);
  std::uintptr_t start = UINTPTR_MAX, end = 0;
  bool holds = false;
  void* eh_frame = nullptr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD) {
      const std::uintptr_t to = from + segment.p_memsz;
      if (from < start) start = from;
      if (to > end) end = to;
      if (search->pc >= from && search->pc < to) holds = true;
    } else if (segment.p_type == DLFO_EH_SEGMENT_TYPE) {
      eh_frame = reinterpret_cast<void*>(from);
    }
  }
  if (!holds) return 0;
  *search->found = {};
  search->found->dlfo_map_start = reinterpret_cast<void*>(start);
  search->found->dlfo_map_end = reinterpret_cast<void*>(end);
  search->found->dlfo_eh_frame = eh_frame;
  return 1;
}

}  // namespace

extern "C" __attribute__((visibility("hidden"))) int _dl_find_object(void* pc,
                                                                     dl_find_object* result) {
  Search search{reinterpret_cast<std::uintptr_t>(pc), result};
  return dl_iterate_phdr(FindObject, &search) == 1 ? 0 : -1;
}

extern "C" __attribute__((visibility("hidden"))) std::uint32_t arc4random() {
  std::uint32_t value = 0;
  while (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
    // Only a signal can cut it short: the kernel's pool is ready once the system runs.
    if (errno != EINTR) break;
  }
  return value;
}
