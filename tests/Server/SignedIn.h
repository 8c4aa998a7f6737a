#pragma once

// Signing a scripted player in on the local server's web API, with the characters it owns and its team.

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

/// Signs in on the web API, owns `owned` and sets `team`; gives the sign-in token.
inline std::string SignedInWithTeam(uint16_t port, const std::vector<int>& owned, const std::vector<int>& team,
                                    const std::string& account = "dev-1") {
    httplib::Client web("127.0.0.1", port);
    const auto signIn = web.Post("/api/data/signin", nlohmann::json{{"PassAccount", account}, {"Passcode", "x"}}.dump(),
                                 "application/json");
    EXPECT_TRUE(signIn);
    if (!signIn) return {};
    const httplib::Headers cookie{
        {"Cookie", signIn->get_header_value("Set-Cookie").substr(0, signIn->get_header_value("Set-Cookie").find(';'))}};
    for (const int id : owned) {
        web.Post("/api/char/newchar", cookie, nlohmann::json{{"CharID", id}, {"LineageID", 1}}.dump(),
                 "application/json");
    }
    nlohmann::json slots = nlohmann::json::array();
    for (size_t k = 0; k < team.size(); ++k) slots.push_back({{"Idx", k}, {"CharID", team[k]}, {"Lv", 0}});
    const auto set = web.Post("/api/char/setmainchar", cookie, slots.dump(), "application/json");
    EXPECT_TRUE(set && set->body.find("\"ok\"") != std::string::npos);
    return nlohmann::json::parse(signIn->body)["Auth"];
}
