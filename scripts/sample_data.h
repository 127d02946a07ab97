#pragma once

// Invented organisers: contacts and to-dos of nobody in particular, with
// Latin and Greek text.

#include "store/date.h"
#include "store/records.h"

namespace almanox::sample {

// A small one for screenshots: fourteen contacts and five to-dos, one
// birthday and one to-do on `today` so that the reminder has something to
// say.
void fill(Store& store, const Date& today);

// Full tables for the benchmarks: the first `contacts` contacts and `todos`
// to-dos (each at most 5000) of one fixed pseudo-random organiser, the same
// at every run. Every contact has all 21 fields (Greek names and addresses,
// notes of three lines, field 21 its checksum), every to-do fields 1..9 and
// 20; their dates spread over the whole year. The contacts end sorted by last
// name, as every save through the editor leaves them.
void fillFull(Store& store, int contacts, int todos);

}  // namespace almanox::sample
