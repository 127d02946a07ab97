// A stand-in for a module, for the loader's test: it exports the sync
// module's entry (or, built with ALMANOX_FAKE_SYMBOL, a function of another
// name) returning a table that begins with ALMANOX_FAKE_VERSION, or, built
// with ALMANOX_FAKE_UNVERSIONED, a table of the kind that had no version and
// began with a function.

namespace {

void nothing() {}

#if defined(ALMANOX_FAKE_UNVERSIONED)
struct Table {
  void (*first)();
};
const Table kTable{&nothing};
#else
struct Table {
  int version;
  void (*first)();
};
const Table kTable{ALMANOX_FAKE_VERSION, &nothing};
#endif

}  // namespace

extern "C" __attribute__((visibility("default"))) const Table* ALMANOX_FAKE_SYMBOL() {
  return &kTable;
}
