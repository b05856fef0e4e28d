#pragma once

#include <string>
#include <string_view>

namespace zulka::db {

// A password-protected role is taken by proving the password, never by sending it: the server
// keeps a verifier that can check a proof but not make one, hands out a random one-time challenge
// per session, and only the answer to that challenge travels. A server log at any setting shows
// nothing that enables the role again or reveals the password.
//
//   salted password = PBKDF2-HMAC-SHA256(password, salt, iterations)
//   client key      = HMAC-SHA256(salted password, "Client Key")
//   stored key      = SHA-256(client key)                         (what the server keeps)
//   proof           = client key XOR HMAC-SHA256(stored key, role || challenge)
//
// The server recomputes the signature from the stored key, recovers the client key from the proof
// and compares its SHA-256 with the stored key.

// What the server keeps for a role password. Byte strings.
struct RoleVerifier {
    std::string salt;
    int iterations = 0;
    std::string storedKey;
};

// A verifier for `password` with a fresh random salt.
RoleVerifier makeRoleVerifier(std::string_view password);

// The answer to `challenge` for `role` (lower case, as the server names it). Byte strings in,
// byte string out.
std::string roleProof(std::string_view role, std::string_view password, std::string_view salt, int iterations,
                      std::string_view challenge);

// Bytes as lower-case hexadecimal, and back (throws DatabaseError on anything but hex digits).
std::string toHex(std::string_view bytes);
std::string fromHex(std::string_view hex);

}  // namespace zulka::db
