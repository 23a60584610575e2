#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop while alive: records every target handed to it for
// the given schemes instead of opening it.
class Desktop : public QObject
{
    Q_OBJECT

public:
    explicit Desktop(const QStringList& schemi) : m_schemi(schemi)
    {
        for (const QString& schema : m_schemi)
            QDesktopServices::setUrlHandler(schema, this, "apri");
    }
    ~Desktop() override
    {
        for (const QString& schema : m_schemi)
            QDesktopServices::unsetUrlHandler(schema);
    }

    QList<QUrl> aperti;

public slots:
    void apri(const QUrl& url) { aperti.append(url); }

private:
    QStringList m_schemi;
};
