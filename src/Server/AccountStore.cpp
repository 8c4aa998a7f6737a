#include "Server/AccountStore.h"

#include "Net/Wire/SystemRandom.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::vector<uint8_t> Hash(const std::string& passcode, const std::vector<uint8_t>& salt, int iterations) {
    std::vector<uint8_t> hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(passcode.data(), static_cast<int>(passcode.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          hash.data()) != 1) {
        throw std::runtime_error("the passcode hash failed");
    }
    return hash;
}

std::vector<uint8_t> Blob(const SQLite::Column& column) {
    const auto* bytes = static_cast<const uint8_t*>(column.getBlob());
    return {bytes, bytes + column.getBytes()};
}

}  // namespace

AccountStore::AccountStore(const std::string& folder) {
    try {
        std::string path = ":memory:";
        if (!folder.empty()) {
            std::filesystem::create_directories(folder);
            path = (std::filesystem::path(folder) / kFileName).string();
        }
        database_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database_->exec(
            "CREATE TABLE IF NOT EXISTS accounts (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL, "
            "iterations INTEGER NOT NULL)");
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("the account database can't be opened: ") + error.what());
    }
}

AccountStore::~AccountStore() = default;

void AccountStore::Set(const std::string& name, const std::string& passcode) {
    std::vector<uint8_t> salt(kSaltBytes);
    SystemRandom::Fill(salt);
    const auto hash = Hash(passcode, salt, kIterations);
    SQLite::Statement statement(*database_, "INSERT OR REPLACE INTO accounts VALUES (?, ?, ?, ?)");
    statement.bind(1, name);
    statement.bind(2, salt.data(), static_cast<int>(salt.size()));
    statement.bind(3, hash.data(), static_cast<int>(hash.size()));
    statement.bind(4, kIterations);
    statement.exec();
}

bool AccountStore::Verify(const std::string& name, const std::string& passcode) const {
    SQLite::Statement statement(*database_, "SELECT salt, hash, iterations FROM accounts WHERE name = ?");
    statement.bind(1, name);
    if (!statement.executeStep()) return false;
    const auto salt = Blob(statement.getColumn(0));
    const auto stored = Blob(statement.getColumn(1));
    const auto hash = Hash(passcode, salt, statement.getColumn(2).getInt());
    return stored.size() == hash.size() && CRYPTO_memcmp(stored.data(), hash.data(), hash.size()) == 0;
}
