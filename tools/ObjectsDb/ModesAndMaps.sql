-- Thematic modes and map kinds, and the types each shows (mapID 0: every map).
INSERT INTO modes (id, name) VALUES (1, 'Political'), (2, 'Physical');
INSERT INTO maps (id, name) VALUES (1, 'Day'), (2, 'Night');
INSERT INTO allowedTypesForMap (typeID, mapID) VALUES (3, 0), (1, 1), (4, 2), (9, 0);
INSERT INTO allowedTypesForMode (typeID, modeID) VALUES (3, 1), (1, 1), (4, 1), (4, 2), (9, 2);
