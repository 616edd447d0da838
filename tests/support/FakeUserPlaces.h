/*
 * Answers each place query from a public field that a test assigns directly, so a change shows at
 * the next call.
 */
#pragma once

#include "Platform/UserPlaces.h"

// A user's places as a test sets them.
class FakeUserPlaces final : public UserPlaces {
public:
    QString homeFolder() const override { return home; }
    std::optional<QString> documentsFolder() const override { return documents; }
    std::optional<QString> downloadsFolder() const override { return downloads; }
    QString trashFolder() const override { return trash; }
    bool opensTrashScheme() const override { return trashScheme; }
    QString fullName() const override { return name; }

    QString home;
    // Holds no value until a test assigns one, so by default the folder reads as absent.
    std::optional<QString> documents;
    std::optional<QString> downloads;
    QString trash;
    bool trashScheme = false;
    QString name = QStringLiteral("Ada Lovelace");
};
