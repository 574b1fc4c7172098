/*
 * Prepares and runs a Node script that updates the bench products through the WooCommerce REST
 * client package. The constructor finds node on the PATH, reads the package's installed version
 * from its package.json under the folder's node_modules, and writes every line's update body to
 * bodies_; on a failure it stores a reason in missing_ and stops there. run starts the script with
 * the origin, the default consumer key and secret and that file's name, calls whileWaiting every
 * 10 ms until the script ends, and reads the JSON report it prints.
 */
#include "NodeClientSide.h"

#include "products/ProductBody.h"
#include "sample-shop/SampleShop.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace norvan::bench {

namespace {

const QString kClientPackage = QStringLiteral("@woocommerce/woocommerce-rest-api");

// The program's update body of every line, without the product's id, which the script takes from
// its lookups.
QByteArray updateBodies(const BenchProducts& file) {
    QByteArray bodies = "[";
    for (const products::ProductLineFields& fields : file.fields) {
        // The bodies form one JSON array; while it holds only the opening bracket its size is 1,
        // so the separator goes before every body but the first.
        if (bodies.size() > 1) bodies += ",\n";
        bodies += products::productBody(products::lineValues(fields), *fields.sku).compactText();
    }
    return bodies + "]\n";
}

// An unreadable file or a report without a string version yields an empty string, which the
// constructor takes as the package not being installed.
QString installedVersion(const QString& packageFile) {
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QStringLiteral("version"))
        .toString();
}

}  // namespace

NodeClientSide::NodeClientSide(const QString& folder, const BenchProducts& file)
    : folder_(folder), node_(QStandardPaths::findExecutable(QStringLiteral("node"))) {
    const QString client = installedVersion(folder + QStringLiteral("/node_modules/") +
                                            kClientPackage + QStringLiteral("/package.json"));
    if (node_.isEmpty()) {
        missing_ = QStringLiteral("no node on the PATH");
        return;
    }
    if (client.isEmpty()) {
        missing_ = kClientPackage + QStringLiteral(" is not installed: run ") + folder +
                   QStringLiteral("/install.sh");
        return;
    }
    QProcess version;
    version.start(node_, {QStringLiteral("--version")});
    // Without an argument, waitForFinished waits at most Qt's default of 30 seconds.
    version.waitForFinished();
    versions_ = QStringLiteral("node %1, %2 %3")
                    .arg(QString::fromLocal8Bit(version.readAllStandardOutput()).trimmed(),
                         kClientPackage, client);
    // QIODevice::write returns -1 on error; the flush makes the whole array reach the file before
    // the script reads it.
    if (!bodies_.open() || bodies_.write(updateBodies(file)) < 0 || !bodies_.flush())
        missing_ = QStringLiteral("cannot write the update bodies to ") + bodies_.fileName();
}

NodeClientSide::Result NodeClientSide::run(const std::string& origin,
                                           const std::function<void()>& whileWaiting) {
    // Default-constructed Options carry the same key and secret as a shop started without changing
    // them.
    const sampleshop::Options keys;
    QProcess script;
    script.setWorkingDirectory(folder_);
    // The script's error output goes straight to this process's, leaving its standard output for
    // the report alone.
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(node_, {folder_ + QStringLiteral("/batched-update.js"),
                         QString::fromStdString(origin), QString::fromStdString(keys.consumerKey),
                         QString::fromStdString(keys.consumerSecret), bodies_.fileName()});
    Result result;
    if (!script.waitForStarted()) {
        result.error = QStringLiteral("cannot start ") + node_;
        return result;
    }
    while (!script.waitForFinished(10)) whileWaiting();
    // A crash or any non-zero exit code counts as a failure, and no figures are read.
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        result.error = QStringLiteral("the script failed (exit code %1)").arg(script.exitCode());
        return result;
    }
    // Members missing from the report read as 0, and output that is not a JSON object gives zeros
    // throughout.
    const QJsonObject report = QJsonDocument::fromJson(script.readAllStandardOutput()).object();
    result.scriptSeconds = report.value(QStringLiteral("seconds")).toDouble();
    result.updated = report.value(QStringLiteral("updated")).toInt();
    result.failed = report.value(QStringLiteral("failed")).toInt();
    return result;
}

}  // namespace norvan::bench
