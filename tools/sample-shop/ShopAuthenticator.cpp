/*
 * Decides whether a request carries the shop's key. Basic credentials, from consumer_key and
 * consumer_secret in the query or from a Basic header, are tried first where allowed, then OAuth
 * 1.0a, whose parameters are the query's with those of an "OAuth" header put over them. The OAuth
 * path checks, in order, that all five oauth_* parameters are present, then the consumer key, the
 * signature method, the HMAC-SHA1 signature, the timestamp window, and last whether the nonce is
 * new. The used nonces are the only state kept between requests; useNonce reads and changes them
 * under mutex_.
 */
#include "ShopAuthenticator.h"

#include "QueryString.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <chrono>
#include <regex>

namespace norvan::sampleshop {

namespace {

// Timestamps are taken only within 900 seconds either side of the clock, and the same window
// decides when a stored nonce may be forgotten.
constexpr long long kTimestampWindowSeconds = 15 * 60;

// Unlike an unknown key, which leaves the refusal to the route's permission check, this answers
// the request at once.
AuthResult refused(const std::string& message) {
    return {false, restError("woocommerce_rest_authentication_error", message, 401)};
}

// CRYPTO_memcmp looks at every byte, so the time taken depends on the length and not on where two
// texts of equal length first differ; texts of different lengths are unequal without any
// comparison.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> decodeBase64(const std::string& text) {
    // EVP_DecodeBlock takes whole 4-character groups only; empty text counts as no Basic
    // credentials at all.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts each '=' of the padding as a decoded zero byte, so at most two are
    // taken off: a last group ending in one '=' returns a length 3 larger, and only 2 of those
    // bytes are kept.
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

// The oauth_* parameters of an "OAuth ..." header, decoded as PHP's urldecode does.
Parameters oauthHeaderParameters(const std::string& header) {
    Parameters parameters;
    // The prefix is matched with its letter case, so any other header, Basic included, gives no
    // parameters.
    if (header.rfind("OAuth ", 0) != 0) return parameters;
    // Group 1 is the name, group 2 a quoted value and group 3 an unquoted one running up to the
    // next comma; parameters whose names do not start with oauth_, such as a realm, never match.
    static const std::regex parameter(R"re((oauth_[a-z_-]*)=(?:"([^"]*)"|([^,]*)))re");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), parameter);
         it != std::sregex_iterator(); ++it) {
        const auto& match = *it;
        const std::string value = match[2].matched ? match[2].str() : match[3].str();
        parameters.emplace_back(match[1].str(), decodeUrl(value, true));
    }
    return parameters;
}

// A name already present keeps its place and takes the new value, so a parameter in the header
// wins over one of the same name in the query.
void setParameter(Parameters& parameters, const std::string& name, const std::string& value) {
    for (auto& parameter : parameters) {
        if (parameter.first == name) {
            parameter.second = value;
            return;
        }
    }
    parameters.emplace_back(name, value);
}

std::optional<long long> wholeNumber(const std::string& text) {
    // At most 18 digits always fit a long long without overflow; a sign, a blank or a decimal
    // point gives none.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

ShopAuthenticator::ShopAuthenticator(Options options) : options_(std::move(options)) {}

AuthResult ShopAuthenticator::authenticate(const AuthRequest& request) {
    // Basic counts only here; over plain HTTP with basicOverPlainHttp false, the credentials are
    // ignored and only OAuth can authenticate.
    if (options_.basicOverPlainHttp || request.url.rfind("https://", 0) == 0) {
        if (auto result = basic(request)) {
            if (result->authenticated) return *result;
            // A wrong secret stays the answer unless OAuth authenticates after all.
            AuthResult viaOAuth = oauth(request);
            // A refusal from OAuth also takes the place of Basic's; the Basic result stands only
            // when OAuth found none of its parameters, or found the key unknown without refusing.
            return viaOAuth.authenticated || viaOAuth.refusal ? viaOAuth : *result;
        }
    }
    return oauth(request);
}

std::optional<AuthResult> ShopAuthenticator::basic(const AuthRequest& request) const {
    std::string key;
    std::string secret;
    const std::string* queryKey = findParameter(request.query, "consumer_key");
    const std::string* querySecret = findParameter(request.query, "consumer_secret");
    // Query credentials count only when both are present and non-empty; otherwise the
    // Authorization header is read.
    if (queryKey && querySecret && !queryKey->empty() && !querySecret->empty()) {
        key = *queryKey;
        secret = *querySecret;
    } else if (request.authorization.rfind("Basic ", 0) == 0) {
        const auto credentials = decodeBase64(request.authorization.substr(6));
        const std::size_t colon = credentials ? credentials->find(':') : std::string::npos;
        // Text that does not decode, or that has no colon, counts as no Basic attempt. The split
        // is at the first colon, so a secret may hold colons.
        if (colon == std::string::npos) return std::nullopt;
        key = credentials->substr(0, colon);
        secret = credentials->substr(colon + 1);
    }
    // A query holding only one of the two, or a header with an empty half, also counts as no
    // attempt, so authenticate goes on to OAuth.
    if (key.empty() || secret.empty()) return std::nullopt;
    // A key that is not the shop's gives neither success nor refusal: the route answers with its
    // own 401 later.
    if (!sameText(key, options_.consumerKey)) return AuthResult{};
    if (!sameText(secret, options_.consumerSecret)) {
        return refused("Consumer secret is invalid.");
    }
    return AuthResult{true, std::nullopt};
}

AuthResult ShopAuthenticator::oauth(const AuthRequest& request) {
    Parameters parameters = request.query;
    for (const auto& [name, value] : oauthHeaderParameters(request.authorization)) {
        setParameter(parameters, name, value);
    }

    std::string missing;
    bool haveOne = false;
    for (const char* name : {"oauth_consumer_key", "oauth_timestamp", "oauth_nonce",
                             "oauth_signature", "oauth_signature_method"}) {
        const std::string* value = findParameter(parameters, name);
        // A parameter present with an empty value counts as missing.
        if (value && !value->empty()) {
            haveOne = true;
        } else {
            missing += missing.empty() ? name : std::string(", ") + name;
        }
    }
    // None of the five present means no OAuth attempt: not authenticated and no refusal, the same
    // as an unknown key.
    if (!haveOne) return {};  // no OAuth attempt at all
    if (!missing.empty()) {
        // Two or more names are joined with ", ", so a comma means the plural: timestamp and nonce
        // missing give "Missing OAuth parameters oauth_timestamp, oauth_nonce".
        const bool several = missing.find(',') != std::string::npos;
        return {false, restError("woocommerce_rest_authentication_missing_parameter",
                                 std::string(several ? "Missing OAuth parameters "
                                                     : "Missing OAuth parameter ") +
                                     missing,
                                 401)};
    }

    // All five parameters are known to be present and non-empty here, so findParameter returns no
    // null.
    if (!sameText(*findParameter(parameters, "oauth_consumer_key"), options_.consumerKey)) {
        return refused("Consumer key is invalid.");
    }
    if (*findParameter(parameters, "oauth_signature_method") != "HMAC-SHA1") {
        return refused("Invalid signature - signature method is invalid.");
    }

    std::string providedSignature;
    Parameters signedParameters;
    // Every other parameter is signed, the query's non-OAuth ones included; only oauth_signature
    // is left out of the base.
    for (const auto& [name, value] : parameters) {
        if (name == "oauth_signature") {
            providedSignature = value;
        } else {
            signedParameters.emplace_back(name, value);
        }
    }
    // urldecode turned the signature's "+" into blanks; the shop puts them back.
    for (char& c : providedSignature) {
        if (c == ' ') c = '+';
    }
    const std::string expected =
        oauthSignature(request.method, request.url, signedParameters, options_.consumerSecret);
    // The signature is checked before the timestamp and the nonce, so a nonce is used up only by a
    // request that is correctly signed.
    if (!sameText(expected, decodeUrl(providedSignature, false))) {
        return refused("Invalid signature - provided signature does not match.");
    }

    // Options::clock provides the time, so tests can move it; a timestamp is compared in whole
    // seconds since the epoch.
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(options_.clock().time_since_epoch())
            .count();
    const auto timestamp = wholeNumber(*findParameter(parameters, "oauth_timestamp"));
    // With now at 1000000, timestamps from 999100 to 1000900 inclusive pass; one with a sign or
    // more than 18 digits fails.
    if (!timestamp || *timestamp < now - kTimestampWindowSeconds ||
        *timestamp > now + kTimestampWindowSeconds) {
        return refused("Invalid timestamp.");
    }
    // Kept as the last check, so a request refused for any other reason never spends its nonce.
    if (!useNonce(*findParameter(parameters, "oauth_nonce"), *timestamp, now)) {
        return refused("Invalid nonce - nonce has already been used.");
    }
    return {true, std::nullopt};
}

bool ShopAuthenticator::useNonce(const std::string& nonce, long long timestamp, long long now) {
    std::lock_guard lock(mutex_);
    // Only the nonces out of the window are looked at: a shop asked millions of times in a
    // benchmark answers the last request as fast as the first.
    const auto expired = noncesByTime_.lower_bound(now - kTimestampWindowSeconds);
    for (auto entry = noncesByTime_.begin(); entry != expired; ++entry)
        usedNonces_.erase(entry->second);
    noncesByTime_.erase(noncesByTime_.begin(), expired);
    // A nonce already held is refused. Once the timestamp it was stored with leaves the window,
    // the same nonce passes again with a newer timestamp.
    if (!usedNonces_.insert(nonce).second) return false;
    noncesByTime_.emplace(timestamp, nonce);
    return true;
}

}  // namespace norvan::sampleshop
