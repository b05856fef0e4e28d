#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What zulka-host was asked to do on its command line.
struct HostOptions {
    QString connection;   // libpq connection string of the host's own session
    QString library;      // path of libzulka_relatorios.so
    QString language;     // written as *BDE*LANGUAGE (empty: no row)
    QString company;      // written as *BDE*DEFAULT COMPANY (empty: no row)
    std::vector<std::pair<QString, QString>> extraSession;  // further *BDE* rows, in order
    QStringList steps;    // actions run at start: dbsync, modal, nonmodal, libexit, quit
};

// Parses the command line; prints help or an error and returns nothing when the program
// should stop (the exit code is then in `exitCode`).
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, int& exitCode);
