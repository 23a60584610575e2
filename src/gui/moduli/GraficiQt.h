#pragma once

#include "search/ModuloGrafici.h"

// The charts module's one object: the statistics window's charts as Qt
// Charts views. The module is loaded the first time that window opens, so
// starting the program loads none of Qt's charts (nor the OpenGL they bring).
class GraficiQt final : public ModuloGrafici
{
public:
    QWidget* crea(QWidget* genitore, const QString& nome, const Stile& stile) override;
    void mostra(QWidget* grafico, const Barre& barre, const Stile& stile) override;
};
