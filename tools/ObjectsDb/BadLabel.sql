-- Cologne's German label cut inside a two-byte character: not UTF-8.
UPDATE objectLabels SET label = CAST(X'4BC3' AS TEXT) || 'ln' WHERE objectID = 11 AND lang = 'de';
