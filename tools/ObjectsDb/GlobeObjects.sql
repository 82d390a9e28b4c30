-- The globe scene's own objects: a place of every type its objects groups
-- show, cities of the three classes (0 ordinary, 1 megapolis, 2 capital),
-- Antarctic stations, the captions picked as text, the disputed territory's
-- three names, the types each thematic mode shows on each map and two groups
-- of captions laid along curves.
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES
  (30, 'ANTARCTICSTATION', 'station.png', 3, NULL, 0.0, 0, 0.8, 16777215),
  (31, 'CAPE', 'cape.png', 3, NULL, 0.3, 0, 0.8, 65535),
  (32, 'PENINSULA', 'peninsula.png', 3, 5, 0.3, 0, 0.8, 65535),
  (33, 'OCEANOBJECT', 'oceanobject.png', 2, NULL, 0.0, 0, 0.8, 255),
  (34, 'WATERFALL', 'waterfall.png', 2, NULL, 0.0, 0, 0.8, 255),
  (35, 'POLE', 'pole.png', 6, NULL, 0.0, 1, 1.0, 16777215),
  (36, 'GRIDOBJECT', NULL, 1, NULL, 0.0, 0, 1.0, 8421504),
  (37, 'LAKE', 'lake.png', 3, 5, 0.3, 0, 0.8, 255),
  (38, 'SEA', 'sea.png', 4, 6, 0.3, 0, 0.9, 255),
  (39, 'OCEAN', 'ocean.png', 8, 10, 0.0, 1, 1.0, 255),
  (40, 'GRIDOBJECTSKYMAP', NULL, 1, NULL, 0.0, 0, 1.0, 8421504),
  (41, 'VEHICLE', 'ship.png', 1, NULL, 0.0, 0, 1.0, 16777215),
  (42, 'CURRENT', NULL, 2, 4, 0.0, 0, 0.7, 255),
  (43, 'CONTINENT', NULL, 10, NULL, 0.0, 1, 1.0, 16777215);
INSERT INTO objects (id, typeID, size, latitude, longitude, elevation, customProp) VALUES
  (1100, 3, 60, 35.6895, 139.6917, 1000, 1),
  (1101, 3, 80, 38.9072, -77.0369, 1000, 2),
  (1102, 3, 30, -35.2809, 149.13, 1000, 2),
  (1103, 3, 40, -23.5505, -46.6333, 1000, 0),
  (1110, 30, 10, -78.4645, 106.8339, 1000, 0),
  (1111, 30, 10, -77.846, 166.676, 1000, 0),
  (1120, 31, 10, -55.98, -67.27, 1000, 0),
  (1121, 32, 40, 56.0, 159.0, 1000, 0),
  (1122, 33, 20, 11.35, 142.2, 1000, 0),
  (1123, 34, 10, 5.967, -62.535, 1000, 0),
  (1124, 35, 0, 90.0, 0.0, 1000, 0),
  (1125, 35, 0, -90.0, 0.0, 1000, 0),
  (1126, 36, 0, 0.0, 180.0, 1000, 0),
  (1127, 37, 30, 46.45, 6.55, 1000, 0),
  (1128, 38, 60, 43.0, 35.0, 1000, 0),
  (1129, 39, 100, 0.0, -160.0, 1000, 0),
  (1130, 4, 20, 18.22, -66.5, 1000, 1),
  (1131, 5, 40, 63.43, -20.27, 1000, 0),
  (1140, 2, 30, 45.0, 34.0, 1000, 0),
  (1141, 2, 30, 46.5, 41.0, 1000, 0),
  (1142, 1, 100, 61.99, 108.0, 1000, 0),
  (1150, 1, 100, 39.19, -98.06, 1000, 0),
  (1151, 1, 100, 32.75, 108.05, 1000, 0),
  (1152, 1, 100, -12.43, -49.07, 1000, 0),
  (1153, 1, 100, 58.04, -113.48, 1000, 0),
  (1154, 1, 100, -23.17, 132.22, 1000, 0),
  (1155, 1, 5, 10.32, -61.24, 1000, 0),
  (1156, 2, 30, -35.5, 149.0, 1000, 0),
  (1157, 1, 5, 25.1, 51.2, 1000, 0),
  (1158, 1, 5, 25.96, 50.54, 1000, 0),
  (1159, 1, 5, 29.38, 47.29, 1000, 0),
  (1160, 1, 5, 0.24, 6.6, 1000, 0),
  (1161, 1, 5, -15.36, 166.94, 1000, 0),
  (1162, 1, 5, 7.5, 134.57, 1000, 0),
  (1163, 1, 5, 25.03, -77.43, 1000, 0),
  (1164, 1, 5, 17.08, -61.79, 1000, 0),
  (1165, 1, 5, 17.35, -62.78, 1000, 0),
  (1166, 2, 30, 19.9, -155.6, 1000, 0),
  (1167, 1, 5, 49.7, 6.13, 1000, 0),
  (1168, 1, 5, 42.54, 1.54, 1000, 0),
  (1169, 1, 5, 47.2, 9.55, 1000, 0),
  (1170, 1, 5, 43.9, 12.45, 1000, 0),
  (1171, 37, 20, 46.45, 6.5, 1000, 0);
INSERT INTO objectLabels (objectID, lang, label) VALUES
  (1100, 'en', 'Tokyo'), (1100, 'de', 'Tokio'),
  (1101, 'en', 'Washington'), (1101, 'de', 'Washington'),
  (1102, 'en', 'Canberra'), (1102, 'de', 'Canberra'),
  (1103, 'en', 'Sao Paulo'), (1103, 'de', 'São Paulo'),
  (1110, 'en', 'Vostok Station'), (1110, 'de', 'Wostok-Station'),
  (1111, 'en', 'McMurdo Station'), (1111, 'de', 'McMurdo-Station'),
  (1120, 'en', 'Cape Horn'), (1120, 'de', 'Kap Hoorn'),
  (1121, 'en', 'Kamchatka'), (1121, 'de', 'Kamtschatka'),
  (1122, 'en', 'Mariana Trench'), (1122, 'de', 'Marianengraben'),
  (1123, 'en', 'Angel Falls'), (1123, 'de', 'Salto Ángel'),
  (1124, 'en', 'North Pole'), (1124, 'de', 'Nordpol'),
  (1125, 'en', 'South Pole'), (1125, 'de', 'Südpol'),
  (1126, 'en', 'Antimeridian'), (1126, 'de', 'Gegenmeridian'),
  (1127, 'en', 'Lake Leman'), (1127, 'de', 'Genfersee'),
  (1128, 'en', 'Black Sea'), (1128, 'de', 'Schwarzes Meer'),
  (1129, 'en', 'Pacific Ocean'), (1129, 'de', 'Pazifischer Ozean'),
  (1130, 'en', 'Puerto Rico'), (1130, 'de', 'Puerto Rico'),
  (1131, 'en', 'Westman Islands'), (1131, 'de', 'Westmännerinseln'),
  (1140, 'en', 'Crimean Crisis'), (1140, 'de', 'Krimkrise'),
  (1141, 'en', 'Southern_Federal_District'), (1141, 'de', 'Föderationskreis Süd'),
  (1142, 'en', 'Russia'), (1142, 'de', 'Russland'),
  (1150, 'en', 'United States'), (1150, 'de', 'Vereinigte Staaten'),
  (1151, 'en', 'China'), (1151, 'de', 'China'),
  (1152, 'en', 'Brazil'), (1152, 'de', 'Brasilien'),
  (1153, 'en', 'Canada'), (1153, 'de', 'Kanada'),
  (1154, 'en', 'Australia'), (1154, 'de', 'Australien'),
  (1155, 'en', 'Trinidad and Tobago'), (1155, 'de', 'Trinidad und Tobago'),
  (1156, 'en', 'Australian Capital Territory'), (1156, 'de', 'Australisches Hauptstadtterritorium'),
  (1157, 'en', 'Qatar'), (1157, 'de', 'Katar'),
  (1158, 'en', 'Bahrain'), (1158, 'de', 'Bahrain'),
  (1159, 'en', 'Kuwait'), (1159, 'de', 'Kuwait'),
  (1160, 'en', 'Sao Tome and Principe'), (1160, 'de', 'São Tomé und Príncipe'),
  (1161, 'en', 'Vanuatu'), (1161, 'de', 'Vanuatu'),
  (1162, 'en', 'Palau Republic'), (1162, 'de', 'Republik Palau'),
  (1163, 'en', 'The Bahamas'), (1163, 'de', 'Bahamas'),
  (1164, 'en', 'Antigua and Barbuda'), (1164, 'de', 'Antigua und Barbuda'),
  (1165, 'en', 'Saint Kitts and Nevis'), (1165, 'de', 'St. Kitts und Nevis'),
  (1166, 'en', 'Hawaii State'), (1166, 'de', 'Bundesstaat Hawaii'),
  (1167, 'en', 'Luxembourg'), (1167, 'de', 'Luxemburg'),
  (1168, 'en', 'Andorra'), (1168, 'de', 'Andorra'),
  (1169, 'en', 'Liechtenstein'), (1169, 'de', 'Liechtenstein'),
  (1170, 'en', 'San Marino'), (1170, 'de', 'San Marino'),
  (1171, 'en', 'Lake Geneva'), (1171, 'de', 'Genfer See');
INSERT INTO labelProps (objectID, name, noCaption, flip, secondRange) VALUES
  (1100, 'CITY_Tokyo', 0, 0, 0), (1101, 'CITY_Washington', 0, 0, 0), (1102, 'CITY_Canberra', 0, 0, 0),
  (1103, 'CITY_Sao Paulo', 0, 0, 0), (1110, 'AS_Vostok', 0, 0, 0), (1111, 'AS_McMurdo', 0, 0, 0),
  (1120, 'CAPE_Horn', 0, 0, 0), (1121, 'PEN_Kamchatka', 0, 0, 0), (1122, 'OO_Mariana Trench', 0, 0, 0),
  (1123, 'WF_Angel Falls', 0, 0, 0), (1124, 'POLE_North', 0, 0, 0), (1125, 'POLE_South', 0, 0, 0),
  (1126, 'GO_Antimeridian', 0, 0, 0), (1127, 'LAKE_Leman', 0, 0, 0), (1128, 'SEA_Black Sea', 0, 0, 0),
  (1129, 'OCEAN_Pacific', 0, 0, 0), (1130, 'ISLAND_Puerto Rico', 0, 0, 0),
  (1131, 'ARCHIPELAGO_Westman Islands', 0, 0, 0), (1140, 'Crimean Crisis', 1, 0, 0),
  (1141, 'Southern_Federal_District', 1, 0, 0), (1142, 'HS_Russia', 0, 0, 0),
  (1150, 'HS_United States', 0, 0, 0), (1151, 'HS_China', 0, 0, 0), (1152, 'HS_Brazil', 0, 0, 0),
  (1153, 'HS_Canada', 0, 0, 0), (1154, 'HS_Australia', 0, 0, 0), (1155, 'HS_Trinidad and Tobago', 0, 0, 0),
  (1156, 'HD_Australia_Capital Territory', 0, 0, 0), (1157, 'HS_Qatar', 0, 0, 0), (1158, 'HS_Bahrain', 0, 0, 0),
  (1159, 'HS_Kuwait', 0, 0, 0), (1160, 'HS_Sao Tome and Principe', 0, 0, 0), (1161, 'HS_Vanuatu', 0, 0, 0),
  (1162, 'HS_Palau', 0, 0, 0), (1163, 'HS_The Bahamas', 0, 0, 0), (1164, 'HS_Antigua and Barbuda', 0, 0, 0),
  (1165, 'HS_Saint Kitts and Nevis', 0, 0, 0), (1166, 'HD_United States_Hawaii', 0, 0, 0),
  (1167, 'HS_Luxembourg', 0, 0, 0), (1168, 'HS_Andorra', 0, 0, 0), (1169, 'HS_Liechtenstein', 0, 0, 0),
  (1170, 'HS_San Marino', 0, 0, 0), (1171, 'HL_Lake Geneva', 0, 0, 0);
INSERT INTO weatherIDs (objectID, geoNamesID) VALUES
  (1100, 1850147), (1101, 4140963), (1102, 2172517), (1103, 3448439), (1110, 6255152), (1111, 6696480);
-- The poles' pick helpers lying over the globe pack's polar caps.
INSERT INTO sceneObjects (id, objectName) VALUES (1124, 'Pole_North'), (1125, 'Pole_South');
INSERT INTO objectLinks (objectID, sceneObjectID) VALUES (1124, 1124), (1125, 1125);
-- The globe's thematic modes and its map kinds.
INSERT INTO modes (id, name) VALUES (10, 'Marvessa'), (11, 'Faunelle'), (12, 'Florique');
INSERT INTO maps (id, name) VALUES (10, 'Physical'), (11, 'Political'), (12, 'Vegetation'), (13, 'Languages');
INSERT INTO allowedTypesForMap (typeID, mapID) VALUES
  (30, 0), (31, 0), (32, 0), (33, 0), (34, 0), (35, 0), (36, 0), (37, 0), (38, 0), (39, 0), (41, 0), (42, 0),
  (5, 10), (1, 11), (2, 11), (8, 0);
INSERT INTO allowedTypesForMode (typeID, modeID) VALUES
  (3, 10), (30, 10), (4, 10), (5, 10), (31, 10), (32, 10), (33, 10), (34, 10), (35, 10), (36, 10), (37, 10),
  (38, 10), (39, 10), (1, 10), (2, 10), (41, 10), (42, 10), (8, 10), (9, 10),
  (3, 11), (35, 11), (39, 11), (36, 11),
  (5, 12), (38, 12), (39, 12), (37, 12), (3, 12), (32, 12);
-- Captions laid along the coasts of the seas and the ridges of the peninsulas
-- ("Seas.SSS" and "Peninsulas.SSS" hold the curves they follow).
INSERT INTO splineObjectGroups (name, prefix, sss, typeID, italic, createHelpers) VALUES
  ('Seas', 'SS', 'GlobeSeas', 38, 1, 1),
  ('Peninsulas', 'PS', 'GlobePeninsulas', 32, 0, 0);
INSERT INTO splineObjects (objectID, splineObjectName) VALUES (1128, 'SS_Black Sea'), (1121, 'PS_Kamchatka');
