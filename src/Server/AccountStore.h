#pragma once

// The local server's accounts and their profiles, in SQLite: a file in the data folder, or memory without one.
// Every statement binds its values. Passcodes are kept only as salted hashes. Not thread-safe: the web API calls it
// under its own lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

class AccountStore {
public:
    struct Profile {
        std::string name;  // empty until the player chose one
        int coin = 0;
        std::vector<int> chars;  // owned, in the order they were added
        std::vector<int> team;   // three slots, -1 for an empty one
    };

    enum class SignIn { created, known, refused };

    /// Throws a std::runtime_error when the file can't be opened.
    explicit AccountStore(const std::string& dataFolder);
    ~AccountStore();

    /// Creates the account when it is new; otherwise checks the passcode. Gives the account's id unless refused.
    std::pair<SignIn, int64_t> SignInOrCreate(const std::string& account, const std::string& passcode);

    std::optional<Profile> Load(int64_t id);
    void SetName(int64_t id, const std::string& name);
    /// Adds to the balance, which never goes below 0 or past the largest int; false when it would go below 0.
    bool AddCoin(int64_t id, int64_t amount, int& balance);
    void AddChar(int64_t id, int charId);
    void SetTeam(int64_t id, const std::vector<int>& team);

private:
    std::unique_ptr<SQLite::Database> database_;
};
