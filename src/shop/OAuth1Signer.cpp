/*
 * Builds OAuth 1.0a Authorization headers. The two-argument authorization takes the clock's
 * seconds and a nonce from freshNonce, then calls the overload that signs and formats. signature()
 * percent-encodes the protocol parameters and the query's pairs, sorts them, and joins them into
 * the base string. It then hashes that with HMAC-SHA1 and returns the result in Base64. freshNonce
 * is the only step that changes the signer's state: it keeps the draws of the current second so
 * that none repeats within it.
 */
#include "OAuth1Signer.h"

#include "RequestUrl.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <algorithm>
#include <utility>

namespace norvan::shop {

namespace {

using Parameter = std::pair<QByteArray, QByteArray>;  // both percent-encoded

// RFC 3986: all but A-Z, a-z, 0-9, "-", ".", "_" and "~" as upper-case %XX.
QByteArray encode(const QByteArray& bytes) {
    return bytes.toPercentEncoding();
}

// As the shop reads a query: "+" is a blank, escapes are decoded.
QByteArray decodeQueryPart(QByteArray part) {
    // Plus signs are turned to blanks before decoding, so an escaped "%2B" stays a plus: "a+b%2B"
    // gives "a b+".
    part.replace('+', ' ');
    return QByteArray::fromPercentEncoding(part);
}

QList<Parameter> sortedParameters(QList<Parameter> parameters) {
    // Equal names are ordered by their values, so repeated query names sign in a fixed order.
    std::sort(parameters.begin(), parameters.end());  // byte-wise by name, then value
    return parameters;
}

}  // namespace

OAuth1Signer::RandomSource OAuth1Signer::systemRandom() {
    // bounded() excludes its bound, giving 0 to 2147483646 as RandomSource states.
    return [] { return QRandomGenerator::global()->bounded(2147483647u); };
}

OAuth1Signer::OAuth1Signer(const QString& consumerKey, const QString& consumerSecret,
                           common::Clock clock, RandomSource random)
    : consumerKey_(consumerKey.toUtf8()),
      consumerSecret_(consumerSecret.toUtf8()),
      clock_(std::move(clock)),
      random_(std::move(random)) {}

QByteArray OAuth1Signer::authorization(const QByteArray& method, const RequestUrl& url) {
    const QByteArray timestamp = QByteArray::number(clock_().toSecsSinceEpoch());
    return authorization(method, url, timestamp, freshNonce(timestamp));
}

QByteArray OAuth1Signer::freshNonce(const QByteArray& timestamp) {
    // A new second empties the set, so it only grows with the requests made within one second.
    if (timestamp != drawnInSecond_) {
        drawnInSecond_ = timestamp;
        drawn_.clear();
    }
    quint32 draw = random_();
    while (drawn_.contains(draw)) draw = random_();
    drawn_.insert(draw);
    // The nonce is the 32-character hex MD5 of the timestamp digits followed by the draw's digits.
    return QCryptographicHash::hash(timestamp + QByteArray::number(draw), QCryptographicHash::Md5)
        .toHex();
}

QByteArray OAuth1Signer::authorization(const QByteArray& method, const RequestUrl& url,
                                       const QByteArray& timestamp, const QByteArray& nonce) const {
    // oauth_signature joins the other protocol parameters only here; the signature itself is
    // computed over the parameters without it.
    const QList<Parameter> parameters = sortedParameters({
        {"oauth_consumer_key", encode(consumerKey_)},
        {"oauth_nonce", encode(nonce)},
        {"oauth_signature", encode(signature(method, url, timestamp, nonce))},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", encode(timestamp)},
        {"oauth_version", "1.0"},
    });
    QList<QByteArray> fields;
    // Each field is written as name="value", for example oauth_version="1.0", joined with ", ".
    for (const auto& [name, value] : parameters) fields.append(name + "=\"" + value + '"');
    return "OAuth " + fields.join(", ");
}

QByteArray OAuth1Signer::signature(const QByteArray& method, const RequestUrl& url,
                                   const QByteArray& timestamp, const QByteArray& nonce) const {
    QList<Parameter> parameters = {
        {"oauth_consumer_key", encode(consumerKey_)},
        {"oauth_nonce", encode(nonce)},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", encode(timestamp)},
        {"oauth_version", "1.0"},
    };
    // An empty query is skipped because splitting it would add one parameter with an empty name.
    if (!url.query().isEmpty()) {
        for (const QByteArray& field : url.query().split('&')) {
            const qsizetype equals = field.indexOf('=');
            // A field without "=" signs with an empty value; in "a=b=c" the value is "b=c".
            const QByteArray name = equals < 0 ? field : field.left(equals);
            const QByteArray value = equals < 0 ? QByteArray() : field.mid(equals + 1);
            // Decoding and then re-encoding means a query escaped in either style signs the same
            // way as the shop reads it.
            parameters.append({encode(decodeQueryPart(name)), encode(decodeQueryPart(value))});
        }
    }
    QList<QByteArray> normalised;
    for (const auto& [name, value] : sortedParameters(parameters))
        normalised.append(name + '=' + value);

    // The method is upper-cased, so "get" signs as "GET".
    const QByteArray baseString =
        method.toUpper() + '&' + encode(url.signatureBase()) + '&' + encode(normalised.join('&'));
    // The shop keys the signature with the secret as it is, not percent-encoded.
    return QMessageAuthenticationCode::hash(baseString, consumerSecret_ + '&',
                                            QCryptographicHash::Sha1)
        .toBase64();
}

}  // namespace norvan::shop
