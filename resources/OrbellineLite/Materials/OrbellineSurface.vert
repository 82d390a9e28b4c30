#version 330

// Everything drawn on and around the globe: the relief flattened by the
// height reduction and turned by the view's angle contortion, distance fog
// (the scattering lighting takes its colour from the sector table by the
// angle to the start vector), and texture sets scaled and moved by tcSet.
// An alpha map follows the first texture set, or the second one under
// USE_SECOND_TC (the routes whose dashes run along their second set).

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 cameraPosition;
// (globe radius, height factor, 0, 0), as the lit variants take it: a point p
// is shown at unit(p) * ((|p| - R) * k + R); (0, 1) keeps the relief.
uniform vec4 heightParameters;
uniform vec3 v3AngleContortion;
// (0, fog start, fog end, 1 / (end - start)) in scene units from the
// camera, as an owner's fog group writes it; w = 0 is no fog.
uniform vec4 fogParameters;
uniform vec3 v3StartVector;
uniform vec4 fogScatteringColors[100];
uniform float nFogSectors;
// Seconds of scene time: swaying crowns, drifting sectors.
uniform float time;
// xy: scale, zw: offset of the first texture set.
uniform vec4 tcSet;

in vec4 vertex;
in vec3 normal;
in vec4 uv0;
in vec4 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;
out vec2 alphaCoord;
out vec3 worldNormal;
// rgb: the scattering sector's colour, a: its weight (0 without sectors).
out vec4 scatteringColour;
out float fogAmount;

void main()
{
    vec3 position = vertex.xyz;
    float radius = max(length(position), 1e-6);
    position *= ((radius - heightParameters.x) * heightParameters.y + heightParameters.x) / radius;
    position += cross(v3AngleContortion, position);
    vec4 placed = vec4(position, 1.0);
    gl_Position = worldViewProj * placed;

    vec4 worldPosition = world * placed;
    worldNormal = normalize(mat3(world) * normal);
    diffuseCoord = uv0.xy * tcSet.xy + tcSet.zw;
    lightmapCoord = uv1.xy;
#ifdef USE_SECOND_TC
    alphaCoord = uv1.xy;
#else
    alphaCoord = diffuseCoord;
#endif

    float distanceToCamera = length(worldPosition.xyz - cameraPosition.xyz);
    float fog = clamp((distanceToCamera - fogParameters.y) * fogParameters.w, 0.0, 1.0);
    int sectors = int(clamp(nFogSectors, 0.0, 100.0));
    scatteringColour = vec4(0.0);
    if (sectors > 0)
    {
        float turn = acos(clamp(dot(normalize(worldPosition.xyz), normalize(v3StartVector + vec3(1e-6))), -1.0, 1.0));
        float drift = fract(turn / 3.14159265 + time * 1e-4);
        scatteringColour = vec4(fogScatteringColors[min(int(drift * float(sectors)), sectors - 1)].rgb, 1.0);
    }
    fogAmount = fog;
}
