#include "Engine/Platform/Preferences.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "preferences.sqlite3";
constexpr const char* kInMemory = ":memory:";
constexpr int kBusyMilliseconds = 2000;
// SQLite keeps a file's last writes beside it under these suffixes; they go where the file goes.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

/// The value column has no type of its own, so each row keeps the kind that was written.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS preference (key TEXT PRIMARY KEY NOT NULL, value)";

bool IsDamage(const SQLite::Exception& error) {
    const int code = error.getErrorCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

/// A name beside `file` that nothing has yet.
fs::path SetAsideName(const fs::path& file) {
    fs::path name = file.string() + ".damaged";
    for (int n = 2; fs::exists(name); ++n) name = file.string() + ".damaged-" + std::to_string(n);
    return name;
}

using Stored = std::variant<std::string, int>;

Stored ReadValue(const SQLite::Column& value) {
    if (value.isInteger()) return Stored(value.getInt());
    return Stored(value.getString());
}

/// One change of the store: a value set, a key deleted (no value), or every key deleted. Making one twice leaves
/// what making it once does, so a change may be made again after a recovery.
struct Change {
    std::string key;
    std::optional<Stored> value;
    bool all = false;
};

class PreferenceStore {
public:
    PreferenceStore() {
        const std::string& folder = Runtime::Current().Settings().dataFolder;
        if (!folder.empty()) {
            std::error_code error;
            fs::create_directories(folder, error);
            path_ = (fs::path(folder) / kFileName).string();
        }
        Open();
    }

    /// Empty for a missing key. A value of another kind (which only another program could write) reads as text.
    std::optional<Stored> Find(std::string_view key) {
        return Run([&]() -> std::optional<Stored> {
            SQLite::Statement& get = statements_->get;
            get.reset();
            get.bind(1, std::string(key));
            std::optional<Stored> found;
            if (get.executeStep()) found = ReadValue(get.getColumn(0));
            get.reset();
            return found;
        });
    }

    /// Makes a change; when the file takes no more (a full disk, a folder made read-only), the store moves to memory
    /// with what it holds, so that the game sees its change and plays on.
    void Write(const Change& change) {
        if (inTransaction_) pending_.push_back(change);
        try {
            Run([&] { Apply(change); });
        } catch (const SQLite::Exception& error) {
            if (path_.empty()) throw;
            MoveToMemory(error.what());
            Apply(change);
        }
    }

    void BeginBatch() {
        if (batches_++ > 0) return;
        try {
            Run([&] {
                if (!inTransaction_) Begin();
            });
        } catch (const SQLite::Exception& error) {
            if (path_.empty()) throw;
            MoveToMemory(error.what());
        }
    }

    void EndBatch() {
        if (--batches_ > 0) return;
        try {
            Run([&] {
                if (!inTransaction_) return;
                database_->exec("COMMIT");
                inTransaction_ = false;
            });
            pending_.clear();
        } catch (const SQLite::Exception& error) {
            if (path_.empty()) throw;
            MoveToMemory(error.what());
        }
    }

    bool Saving() const { return !path_.empty(); }

private:
    struct Statements {
        explicit Statements(SQLite::Database& database)
            : get(database, "SELECT value FROM preference WHERE key = ?"),
              set(database, "INSERT OR REPLACE INTO preference (key, value) VALUES (?, ?)"),
              remove(database, "DELETE FROM preference WHERE key = ?") {}

        SQLite::Statement get;
        SQLite::Statement set;
        SQLite::Statement remove;
    };

    void Apply(const Change& change) {
        if (change.all) {
            database_->exec("DELETE FROM preference");
        } else if (change.value) {
            SQLite::Statement& set = statements_->set;
            set.reset();
            set.bind(1, change.key);
            std::visit([&](const auto& value) { set.bind(2, value); }, *change.value);
            set.exec();
        } else {
            SQLite::Statement& remove = statements_->remove;
            remove.reset();
            remove.bind(1, change.key);
            remove.exec();
        }
    }

    /// Opens the batch's transaction on the file; a store in memory needs none.
    void Begin() {
        if (path_.empty()) return;
        database_->exec("BEGIN");
        inTransaction_ = true;
    }

    /// Ends an open transaction without its changes, which `pending_` still holds.
    void RollBack() {
        if (!inTransaction_) return;
        inTransaction_ = false;
        if (database_ && !sqlite3_get_autocommit(database_->getHandle())) {
            try {
                database_->exec("ROLLBACK");
            } catch (const SQLite::Exception&) {
                // The connection is closed next; that ends the transaction too.
            }
        }
    }

    /// After the store was opened anew: the open batch's transaction again, with the changes that it had made.
    void Resume() {
        if (batches_ > 0) Begin();
        for (const Change& change : pending_) Apply(change);
        if (!inTransaction_) pending_.clear();
    }

    /// Runs `work`; when the file turns out damaged, sets it aside and runs it again on a new one.
    template <class Work>
    std::invoke_result_t<Work&> Run(Work&& work) {
        try {
            return work();
        } catch (const SQLite::Exception& error) {
            if (!IsDamage(error) || path_.empty()) throw;
            SetAside(error.what());
            return work();
        }
    }

    void MoveToMemory(const std::string& why) {
        RollBack();
        std::vector<std::pair<std::string, Stored>> rows;
        {
            SQLite::Statement all(*database_, "SELECT key, value FROM preference");
            while (all.executeStep()) rows.emplace_back(all.getColumn(0).getString(), ReadValue(all.getColumn(1)));
        }
        Log::Error("Preferences: can't write {} ({}); they are kept in memory for this run", path_, why);
        path_.clear();
        OpenFile();
        for (auto& row : rows) Apply({.key = std::move(row.first), .value = std::move(row.second)});
        Resume();
    }

    void Open() {
        try {
            OpenFile();
        } catch (const SQLite::Exception& error) {
            if (path_.empty()) throw;
            if (IsDamage(error)) {
                SetAside(error.what());
                return;
            }
            // A folder that can't be written loses the player's settings at the end of the run, but the game plays.
            Log::Error("Preferences: can't open {} ({}); they are kept in memory for this run", path_, error.what());
            path_.clear();
            OpenFile();
        }
    }

    void OpenFile() {
        statements_.reset();
        database_.reset();
        const std::string& name = path_.empty() ? std::string(kInMemory) : path_;
        database_ = std::make_unique<SQLite::Database>(name, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database_->setBusyTimeout(kBusyMilliseconds);
        // With a write-ahead log a finished transaction is in the file system at once; NORMAL skips the flush to the
        // disk, which only a power cut would miss.
        database_->exec("PRAGMA journal_mode = WAL");
        database_->exec("PRAGMA synchronous = NORMAL");
        const std::string check = database_->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") throw SQLite::Exception("the file fails its check: " + check, SQLITE_CORRUPT);
        database_->exec(kSchema);
        statements_ = std::make_unique<Statements>(*database_);
    }

    void SetAside(const std::string& why) {
        inTransaction_ = false;  // closing the connection ends it
        statements_.reset();
        database_.reset();
        const fs::path file = path_;
        const fs::path aside = SetAsideName(file);
        std::error_code error;
        fs::rename(file, aside, error);
        for (const char* suffix : kSideFiles) {
            std::error_code ignored;
            if (fs::exists(file.string() + suffix))
                fs::rename(file.string() + suffix, aside.string() + suffix, ignored);
        }
        if (error) {
            Log::Error("Preferences: {} is damaged ({}) and can't be set aside: {}", file.string(), why,
                       error.message());
            throw std::runtime_error("the preference file is damaged and can't be moved");
        }
        Log::Warning("Preferences: {} was damaged ({}); it was set aside as {} and the store starts empty",
                     file.string(), why, aside.string());
        OpenFile();
        Resume();
    }

    std::string path_;  // empty for a store in memory
    std::unique_ptr<SQLite::Database> database_;
    std::unique_ptr<Statements> statements_;
    int batches_ = 0;              // batches alive
    bool inTransaction_ = false;   // the file's transaction of the batches is open
    std::vector<Change> pending_;  // what the open transaction holds, to be made again if it is lost
};

PreferenceStore& Store() {
    return Runtime::Service<PreferenceStore>();
}

}  // namespace

namespace Preferences {

bool HasKey(std::string_view key) {
    return Store().Find(key).has_value();
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const std::optional<Stored> value = Store().Find(key);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string(fallback);
}

int GetInt(std::string_view key, int fallback) {
    const std::optional<Stored> value = Store().Find(key);
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : fallback;
}

void SetString(std::string_view key, std::string_view value) {
    Store().Write({.key = std::string(key), .value = Stored(std::string(value))});
}

void SetInt(std::string_view key, int value) {
    Store().Write({.key = std::string(key), .value = Stored(value)});
}

void DeleteKey(std::string_view key) {
    Store().Write({.key = std::string(key)});
}

void DeleteAll() {
    Store().Write({.all = true});
}

Batch::Batch() {
    Store().BeginBatch();
}

Batch::~Batch() {
    try {
        Store().EndBatch();
    } catch (const std::exception& error) {
        Log::Error("Preferences: a batch of changes was lost: {}", error.what());
    }
}

bool Saving() {
    return Store().Saving();
}

}  // namespace Preferences
