/*
 * Checks the cipher, key exchange, digest and random source used on the wire. Published vectors
 * fix the RC4 key stream and MD5, while the DH64 tests rely on arithmetic identities because its
 * key pairs differ on each run. RC4 is a running stream: both ends need the same key and must
 * process the same bytes in the same order, though not in equal pieces.
 */
#include "Net/Wire/DH64.h"
#include "Net/Wire/Digest.h"
#include "Net/Wire/HexBytes.h"
#include "Net/Wire/RC4Cipher.h"
#include "Net/Wire/SystemRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// XOR with zeros leaves the key stream itself. The cipher is taken by reference and moves on by
// count bytes, so a second call continues where the first stopped.
std::vector<uint8_t> KeyStream(RC4Cipher& cipher, size_t count) {
    std::vector<uint8_t> bytes(count, 0);
    cipher.XORKeyStream(bytes);
    return bytes;
}

struct StreamCase {
    std::string key;
    size_t offset;
    std::string stream;
};

// Key streams from RFC 6229 at a few offsets each.
TEST(RC4CipherTest, MatchesThePublishedKeyStreams) {
    const StreamCase cases[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"0102030405060708", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
        {"0102030405060708", 240, "9636ebc9841926f4f7d1f362bddf6e18"},
        {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 4096, "f3e4c0a2e02d1d01f7f0a74618af2b48"},
    };
    for (const auto& c : cases) {
        RC4Cipher cipher(Hex(c.key));
        // The cipher is run from the start and the bytes before the offset are dropped: for offset
        // 240 it makes 256 bytes and keeps the last 16.
        const auto stream = KeyStream(cipher, c.offset + 16);
        EXPECT_EQ(std::vector(stream.begin() + static_cast<long>(c.offset), stream.end()), Hex(c.stream))
            << c.key << " at " << c.offset;
    }
}

TEST(RC4CipherTest, AWordKeyIsItsLittleEndianBytes) {
    // The lowest byte of the word, 01, comes first in the key, whatever the byte order of the
    // machine.
    RC4Cipher fromWord(0x0807060504030201);
    RC4Cipher fromBytes(Hex("0102030405060708"));
    EXPECT_EQ(KeyStream(fromWord, 64), KeyStream(fromBytes, 64));
}

TEST(RC4CipherTest, TwoCiphersOfOneKeyUndoEachOtherInPlaceAndInPieces) {
    RC4Cipher sender(0x1234567890);
    RC4Cipher receiver(0x1234567890);
    auto text = Bytes("the stream runs over bytes, not over messages");
    const auto original = text;
    sender.XORKeyStream(text);
    EXPECT_NE(text, original);
    std::span<uint8_t> all(text);
    // The text went out in one call and comes back in three, one of them empty. That works only if
    // the position carries over between calls and an empty span does not move it.
    receiver.XORKeyStream(all.first(5));
    receiver.XORKeyStream(all.subspan(5, 0));
    receiver.XORKeyStream(all.subspan(5));
    EXPECT_EQ(text, original);
}

TEST(RC4CipherTest, RefusesEmptyAndOversizedKeys) {
    EXPECT_THROW(RC4Cipher(std::span<const uint8_t>{}), RC4KeySizeException);
    const std::vector<uint8_t> big(257, 1);
    // Caught by hand because EXPECT_THROW checks the type alone, and the message and Size() matter
    // here too.
    try {
        RC4Cipher cipher(big);
        FAIL();
    } catch (const RC4KeySizeException& error) {
        EXPECT_STREQ(error.what(), "RC4Stream: invalid key size 257");
        EXPECT_EQ(error.Size(), 257);
    }
    EXPECT_NO_THROW(RC4Cipher(std::vector<uint8_t>(256, 1)));
}

TEST(DH64Test, BothSidesReachTheSameSecret) {
    for (int round = 0; round < 50; ++round) {
        uint64_t publicA = 0, publicB = 0;
        // KeyPair returns the private key and writes the public one through its argument. Both
        // secrets are g^(ab) mod p, so the order of the exponents does not matter.
        const uint64_t privateA = DH64::KeyPair(publicA);
        const uint64_t privateB = DH64::KeyPair(publicB);
        ASSERT_NE(privateA, 0u);
        EXPECT_LT(publicA, DH64::kP);
        EXPECT_EQ(DH64::Secret(privateA, publicB), DH64::Secret(privateB, publicA));
    }
}

TEST(DH64Test, ArithmeticMatchesSmallCases) {
    // The generator is 5, so private key 3 gives 5 * 5 * 5 = 125.
    EXPECT_EQ(DH64::PublicKey(1), 5u);
    EXPECT_EQ(DH64::PublicKey(3), 125u);
    // p - 1 acts as -1, and -1 * 2 is -2, which is p - 2 after reduction.
    EXPECT_EQ(DH64::mul_mod_p(DH64::kP - 1, 2), DH64::kP - 2);
    EXPECT_EQ(DH64::mul_mod_p(12345, 0), 0u);
    // Fermat: g^(p-1) = 1 for a prime p.
    EXPECT_EQ(DH64::PublicKey(DH64::kP - 1), 1u);
    // A key above p is reduced first.
    EXPECT_EQ(DH64::Secret(7, DH64::kP + 5), DH64::PublicKey(7));
}

TEST(DH64Test, ZeroKeysAndMultiplesOfTheModulusThrow) {
    // A key equal to p reduces to 0, and every power of 0 is 0, so the secret would not depend on
    // the private key. The test for zero therefore has to follow the reduction.
    for (uint64_t key : {uint64_t{0}, DH64::kP, 3 * DH64::kP}) {
        try {
            DH64::Secret(99, key);
            FAIL() << key;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "DH64 zero public key");
        }
    }
    try {
        DH64::PublicKey(0);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "DH64 zero private key");
    }
}

TEST(DH64Test, PrivateKeysDoNotRepeat) {
    std::set<uint64_t> keys;
    uint64_t ignored = 0;
    // A set drops duplicates, so one repeated key would leave fewer than 200 entries.
    for (int k = 0; k < 200; ++k) keys.insert(DH64::KeyPair(ignored));
    EXPECT_EQ(keys.size(), 200u);
}

// RFC 1321's test suite.
TEST(DigestTest, Md5MatchesThePublishedDigests) {
    EXPECT_EQ(GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GenerateMD5("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GenerateMD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(GenerateMD5("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
    // These 80 characters exceed MD5's 64-byte block, so the digest state must carry over into a
    // second block.
    EXPECT_EQ(GenerateMD5("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(SystemRandomTest, GivesHexOfTheAskedLength) {
    // The argument counts bytes, and each byte becomes two hex digits.
    const auto a = SystemRandom::Hex(16);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, SystemRandom::Hex(16));
}

}  // namespace
