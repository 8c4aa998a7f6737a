#pragma once

// The accounts of the account service in SQLite: each passcode is kept only as a salted PBKDF2 hash, and every
// statement binds its values. An empty path keeps the database in memory.

#include <memory>
#include <string>

namespace SQLite {
class Database;
}

class AccountStore {
public:
    static constexpr int kIterations = 20000;
    static constexpr const char* kFileName = "accounts.db";

    /// Opens or creates the database in `folder`. Throws std::runtime_error when it can't.
    explicit AccountStore(const std::string& folder);
    ~AccountStore();

    /// Adds the account, or sets a new passcode for it.
    void Set(const std::string& name, const std::string& passcode);
    bool Verify(const std::string& name, const std::string& passcode) const;

private:
    std::unique_ptr<SQLite::Database> database_;
};
