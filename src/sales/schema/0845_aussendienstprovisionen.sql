-- Field-staff commission: one row per client, representative, customer and order, written
-- by the commission run at the moment the representative's setting names (order
-- processing, invoicing or full payment). Base and rate come from the representative's
-- commission scale; the amounts are kept as computed.
CREATE TABLE AussendienstProvisionen (
    Mandant INTEGER NOT NULL,
    AussendienstID INTEGER NOT NULL,
    KundenID INTEGER NOT NULL,
    AuftragsNr BIGINT NOT NULL,
    AuftragsJahr INTEGER NOT NULL,
    -- commission base: the order's gross or net amount, 0 when no threshold is reached
    Auftragsbetrag NUMERIC(18,4) NOT NULL DEFAULT 0,
    ProvisionsSatz NUMERIC(18,4) NOT NULL DEFAULT 0,
    Provisionsbetrag NUMERIC(18,4) NOT NULL DEFAULT 0,
    BruttoJN SMALLINT NOT NULL DEFAULT 0,
    NettoJN SMALLINT NOT NULL DEFAULT 0,
    -- 10 computed, 20 settled
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    PRIMARY KEY (Mandant, AussendienstID, KundenID, AuftragsNr, AuftragsJahr),
    FOREIGN KEY (Mandant, AuftragsNr, AuftragsJahr) REFERENCES Auftragskopf (Mandant, AuftragsNr, AuftragsJahr),
    FOREIGN KEY (Mandant, AussendienstID) REFERENCES Aussendienst (Mandant, AussendienstID),
    FOREIGN KEY (Mandant, KundenID) REFERENCES Kunden (Mandant, KundenID)
);

-- Settling sets the status by order; the overview lists a representative's rows.
CREATE INDEX ix_AussendienstProvisionen_Mandant_Auftrag ON AussendienstProvisionen (Mandant, AuftragsNr, AuftragsJahr);
