-- Object types with their caption weights (splineWeight NULL: the weight along
-- splines too).
INSERT INTO objectTypes (id, typeName, image, weight, splineWeight, sizeThreshold, alwaysBig, defaultScale, infoColor)
VALUES
  (1, 'COUNTRY', 'country.png', 9, 12, 0.2, 1, 1.0, 16777215),
  (2, 'STATE', 'state.png', 7, NULL, 0.3, 0, 0.9, 13421772),
  (3, 'CITY', 'city.png', 5, 8, 0.5, 0, 0.8, 16776960),
  (4, 'ISLAND', 'island.png', 4, NULL, 0.4, 0, 0.8, 65535),
  (5, 'ARCHIPELAGO', 'archipelago.png', 4, 6, 0.4, 0, 0.8, 65535),
  (6, 'STAR', 'star.png', 2, NULL, 0.0, 0, 1.0, 16777215),
  (7, 'PLANET', 'planet.png', 3, NULL, 0.0, 1, 1.0, 16753920),
  (8, 'LINE', NULL, 1, NULL, 0.0, 0, 1.0, 8421504),
  (9, 'RIVER', NULL, 2, 4, 0.0, 0, 0.7, 255);
