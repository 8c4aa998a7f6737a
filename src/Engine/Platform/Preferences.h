#pragma once

// The player's key-value store of texts and integers: the file "preferences.sqlite3" in the data folder, in memory
// only when there is none. A write is in the file once it returns, so it survives the game being killed (not a power
// cut, which may lose the last writes but never damages the file). A file that can't be read is set aside under a new
// name, never overwritten, with a log line, and the game goes on with an empty store. A write that the file doesn't
// take (a full disk, a folder made read-only) moves the store to memory with all it holds, with a log line, so the game
// plays on with what it was told. Changes that belong together (a price and what it bought) go into one `Batch`, so
// that a kill keeps all of them or none. Main thread only.
//
// Costs: a read is a query of some microseconds and a write a transaction of some tens (60 on a desktop's SSD), as the
// file system takes it at once; keep them out of per-frame loops.

#include <string>
#include <string_view>

namespace Preferences {

/// Whether the key holds a value of either kind.
bool HasKey(std::string_view key);

/// A key holds a text or an integer, whichever was set last. Reading it as the other kind, or a missing key, gives
/// `fallback`.
std::string GetString(std::string_view key, std::string_view fallback = "");
int GetInt(std::string_view key, int fallback = 0);

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);

/// Does nothing for a missing key.
void DeleteKey(std::string_view key);
void DeleteAll();

/// While one lives, every change goes into one transaction, which reaches the file when the outermost batch ends:
/// a kill before that keeps none of its changes. Reads within see them at once. A batch that the file refuses moves
/// the store to memory with all it holds, the batch's changes included. Batches nest; keep one within one call.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

/// Whether the values reach the file, so that they outlive the run; false once they are kept in memory, because the
/// folder can't be written or the disk is full.
bool Saving();

}  // namespace Preferences
