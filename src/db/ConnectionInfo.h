#pragma once

#include <QString>

namespace tarvik::db {

enum class Engine { SQLite, PostgreSQL };

// A parsed connection text, in the grammar of connect.udl's third line:
//   Provider=SQLite;Data Source=<file>
//   Provider=PostgreSQL;Host=<host>;Port=<port>;Database=<name>;User ID=<user>;Password=<pw>[;Schema=<schema>]
// Keys are matched without regard to case. The optional Schema of PostgreSQL puts a schema in
// front of the search path (the tests use one schema per test).
struct ConnectionInfo {
    Engine engine = Engine::SQLite;
    QString dataSource; // SQLite file
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString schema;

    // Throws DbError(ConnectionFailed) for an unknown provider or a text without one.
    static ConnectionInfo parse(const QString& text);
    QString toText() const;
};

// The connection text the session keeps: "FILE NAME=<path of connect.udl>;" or a connection
// text itself. Reads the data-link file's third line when the text names one.
ConnectionInfo resolveConnection(const QString& connectionText);

} // namespace tarvik::db
