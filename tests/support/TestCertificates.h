#pragma once

/// Certificates made for the tests. Nobody else trusts them, and they guard nothing.
namespace TestCertificates {

/// The authority that signed the others; trusted by who is told to.
inline constexpr auto authority = R"(-----BEGIN CERTIFICATE-----
MIIBaDCCAQ+gAwIBAgIBATAKBggqhkjOPQQDAjAjMSEwHwYDVQQDDBhhTW9ydmVs
bGUgdGVzdCBhdXRob3JpdHkwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEwMDAw
MDBaMCMxITAfBgNVBAMMGGFNb3J2ZWxsZSB0ZXN0IGF1dGhvcml0eTBZMBMGByqG
SM49AgEGCCqGSM49AwEHA0IABCOZuo+1Eza3wKRJU3T4tHzkpqrjVA/MjSfn46cH
hHAWUZCTF1sS13nfmabHJbuMwmMM8XanwbfHTqG0dqoUECGjMjAwMA8GA1UdEwEB
/wQFMAMBAf8wHQYDVR0OBBYEFKSQOHZswzUcHMZjJAskAVKUdDHhMAoGCCqGSM49
BAMCA0cAMEQCIGiJeaNQ8deGIkTF+rQczWvD46pLQccTxsm2+dFh8SEPAiBW2UNV
gpSwHBv1Lb+Zk5Z/aFbnz7qoj02S8GlRBLgrFA==
-----END CERTIFICATE-----)";
/// For localhost and 127.0.0.1.
inline constexpr auto rightful = R"(-----BEGIN CERTIFICATE-----
MIIBhjCCASygAwIBAgIBAjAKBggqhkjOPQQDAjAjMSEwHwYDVQQDDBhhTW9ydmVs
bGUgdGVzdCBhdXRob3JpdHkwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEwMDAw
MDBaMBQxEjAQBgNVBAMMCWxvY2FsaG9zdDBZMBMGByqGSM49AgEGCCqGSM49AwEH
A0IABAiBe3/zDm91yCHoGN0RXo6A08o8h0MSER9t4CzSMFIbap4cfc3uMch1iueM
FFhoqdrg7/R0Q53BlaJvk65q05ijXjBcMBoGA1UdEQQTMBGCCWxvY2FsaG9zdIcE
fwAAATAdBgNVHQ4EFgQUsCX2VRUQBwH+e2OFqPXDrLqh1oYwHwYDVR0jBBgwFoAU
pJA4dmzDNRwcxmMkCyQBUpR0MeEwCgYIKoZIzj0EAwIDSAAwRQIhAI1mJ5IrSKPU
/KKE3QEOyfjtUsYShXsHcOkaCdBHrYi4AiBRGad2r2wF4otfkldUIFuC3NTJtd3D
0voFgaWmNJau2Q==
-----END CERTIFICATE-----)";
/// For another host.
inline constexpr auto ofAnother = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIBBTAKBggqhkjOPQQDAjAjMSEwHwYDVQQDDBhhTW9ydmVs
bGUgdGVzdCBhdXRob3JpdHkwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEwMDAw
MDBaMBwxGjAYBgNVBAMMEWVsc2V3aGVyZS5leGFtcGxlMFkwEwYHKoZIzj0CAQYI
KoZIzj0DAQcDQgAECIF7f/MOb3XIIegY3RFejoDTyjyHQxIRH23gLNIwUhtqnhx9
ze4xyHWK54wUWGip2uDv9HRDncGVom+TrmrTmKNgMF4wHAYDVR0RBBUwE4IRZWxz
ZXdoZXJlLmV4YW1wbGUwHQYDVR0OBBYEFLAl9lUVEAcB/ntjhaj1w6y6odaGMB8G
A1UdIwQYMBaAFKSQOHZswzUcHMZjJAskAVKUdDHhMAoGCCqGSM49BAMCA0gAMEUC
IQDHQvWZsF6SXwNGq2VQGvw/8Q/59uRF21HUTcLSJRvoJQIgHxwAIvbcVi0lJgSY
I6Sa9rmwpZRmvMZ8WA9Lpt4q5is=
-----END CERTIFICATE-----)";
/// For localhost, until the second of January 2020.
inline constexpr auto expired = R"(-----BEGIN CERTIFICATE-----
MIIBgzCCASqgAwIBAgIBBDAKBggqhkjOPQQDAjAjMSEwHwYDVQQDDBhhTW9ydmVs
bGUgdGVzdCBhdXRob3JpdHkwHhcNMjAwMTAxMDAwMDAwWhcNMjAwMTAyMDAwMDAw
WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNC
AAQIgXt/8w5vdcgh6BjdEV6OgNPKPIdDEhEfbeAs0jBSG2qeHH3N7jHIdYrnjBRY
aKna4O/0dEOdwZWib5OuatOYo14wXDAaBgNVHREEEzARgglsb2NhbGhvc3SHBH8A
AAEwHQYDVR0OBBYEFLAl9lUVEAcB/ntjhaj1w6y6odaGMB8GA1UdIwQYMBaAFKSQ
OHZswzUcHMZjJAskAVKUdDHhMAoGCCqGSM49BAMCA0cAMEQCIHXi1n24edqcuQ3i
WSUQnsC51D0mmNSFWf5vV2Xj8+1RAiBpV/lfEJgbLWkMwcPjf6P4/bt2odwFTXFx
B1dHqaIO3Q==
-----END CERTIFICATE-----)";
/// The private key of all three.
inline constexpr auto key = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgL4WadvMNO3NICZ0t
xXOQjfziDwTAY7wIWLHHj0IaYBWhRANCAAQIgXt/8w5vdcgh6BjdEV6OgNPKPIdD
EhEfbeAs0jBSG2qeHH3N7jHIdYrnjBRYaKna4O/0dEOdwZWib5OuatOY
-----END PRIVATE KEY-----)";
/// The name under which a folder of trusted certificates lists `authority`: the hash of its
/// subject.
inline constexpr auto nameOfAuthority = "43eee475.0";

} // namespace TestCertificates
