#pragma once

// A bench for the account client: it connects at the first frame and, once the service has greeted, signs in with
// its test account each time the J key is released. The account comes from the component's settings.

#include "Engine/Core/Component.h"

#include <string>

template <class T>
class Schema;

class DBClientTest : public Component {
public:
    /// Domain, Port, AutoResentData, TimeOut, Account and Password.
    static void Describe(Schema<DBClientTest>& schema);

    /// Whether the link has been seen established.
    bool Established() const { return est; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void SignIn();

    std::string Domain = "127.0.0.1";
    int32_t Port = 9998;
    bool AutoResentData = true;
    int32_t TimeOut = 10;  // kept for content; the client's own time-out applies
    std::string Account;
    std::string Password;
    bool est = false;
};
