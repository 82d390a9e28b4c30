#version 330
#include "PlaneViewFade.glsl"

// The globe's objects under its lighting modes: the relief flattened by the
// height factor, then per vertex what the surface needs of the sun.
//   (none)      the simple and height-reduced objects: height and fog only;
//   DAYNIGHT    distance fog thinned on the night side;
//   SCATTERING  the light scattered in and out along the ray from the camera
//               through the atmosphere (single scattering, nine samples);
//   RING        the horizon's ring of fog colours the ocean fades into;
//   WATER       the three moving bump layers and the sun's highlight;
//   VIEWFADE    the planes' fade by the view ("alpha_params");
//   VERTEXALPHA the vertex colour's alpha (the contrails' age fade);
//   USE_SECOND_TC the alpha map on the second texture set while "tcSet" is
//               1 (the routes whose dashes run along it); else on the first.

uniform mat4 viewProj;
uniform mat4 world;
uniform vec4 cameraPosition;
uniform vec4 sunPosition;
// (globe radius, height factor, 0, 0): a point p is shown at unit(p) * ((|p| - R) * k + R).
uniform vec4 heightParameters;
// (0, start, end, 1 / (end - start)) of the linear fog, and its colour.
uniform vec4 fogParameters;
uniform vec4 v4FogColor;
#if defined(DAYNIGHT) || defined(SCATTERING)
uniform float fNightFogReduceFactor;
uniform float fNightFogReduceLimit;
#endif
#ifdef SCATTERING
uniform vec3 v3InvWavelengthK4PI;
uniform vec3 v3InvWavelengthKrESun;
uniform float KmESun;
// (1 / outer, outer², inner, inner²)
uniform vec4 v4RadiusValues;
// (scale, Mie depth, scale / Mie depth), (Rayleigh depth, scale / Rayleigh depth, exponent)
uniform vec3 v3ScaleM;
uniform vec3 v3ScaleR;
uniform float fStartDepthR;
uniform float fStartDepthM;
uniform float fStartFadingHeight;
#endif
#ifdef RING
uniform vec4 fogScatteringColors[100];
uniform vec3 v3StartVector;
uniform int nFogSectors;
#endif
#ifdef WATER
uniform float bumpTile;
uniform vec4 bumpDispl1;
uniform vec4 bumpDispl2;
uniform vec4 bumpDispl3;
uniform float time;
uniform vec3 sun_position;
#endif
#ifdef VIEWFADE
uniform vec4 alpha_params;
#endif
#ifdef USE_SECOND_TC
uniform float tcSet;
#endif

in vec4 vertex;
in vec3 normal;
in vec4 uv0;
#ifdef USE_SECOND_TC
in vec4 uv1;
#endif
#ifdef VERTEXALPHA
in vec4 colour;
#endif

out vec2 diffuseCoord;
out vec2 alphaCoord;
out vec3 worldNormal;
out vec3 sunDirection;
out vec3 toCamera;
out float fogAmount;
out vec3 fogColour;
out vec3 inScatter;
out vec3 extinction;
out vec3 ringColour;
out vec2 bumpCoord1;
out vec2 bumpCoord2;
out vec2 bumpCoord3;
out vec3 highlightDirection;
out float fadeAlpha;

#ifdef SCATTERING
#include "OrbellineScatteringScale.glsl"
#endif

void main()
{
    // The relief is flattened about the globe's centre, the world's origin:
    // plates and markers placed by nodes of their own stay where they stand.
    vec3 worldPosition = (world * vertex).xyz;
    float radius = length(worldPosition);
    worldPosition = worldPosition / max(radius, 1e-6) *
                    ((radius - heightParameters.x) * heightParameters.y + heightParameters.x);
    gl_Position = viewProj * vec4(worldPosition, 1.0);

    vec3 camera = cameraPosition.xyz;
    worldNormal = normalize(mat3(world) * normal);
    sunDirection = normalize(sunPosition.xyz - worldPosition * sunPosition.w);
    toCamera = cameraPosition.xyz - worldPosition;
    diffuseCoord = uv0.xy;
    alphaCoord = uv0.xy;
#ifdef USE_SECOND_TC
    if (tcSet > 0.5)
        alphaCoord = uv1.xy;
#endif

    float distanceToCamera = length(toCamera);
    fogColour = v4FogColor.rgb;
    fogAmount = clamp((distanceToCamera - fogParameters.y) * fogParameters.w, 0.0, 1.0);
#if defined(DAYNIGHT) || defined(SCATTERING)
    float night = clamp(-dot(worldNormal, sunDirection), 0.0, 1.0);
    fogAmount *= 1.0 - min(night * fNightFogReduceFactor, fNightFogReduceLimit);
#endif

    inScatter = vec3(0.0);
    extinction = vec3(1.0);
#ifdef SCATTERING
    // From the camera to the point through the atmosphere's shell.
    float outer = 1.0 / v4RadiusValues.x;
    vec3 ray = (worldPosition - camera) / max(distanceToCamera, 1e-6);
    float b = 2.0 * dot(camera, ray);
    float c = dot(camera, camera) - v4RadiusValues.y;
    float near = max(0.5 * (-b - sqrt(max(b * b - 4.0 * c, 0.0))), 0.0);
    vec3 start = camera + ray * near;
    float far = max(distanceToCamera - near, 0.0);
    float height = max(length(worldPosition), 1e-6);
    float cameraAngle = dot(-ray, worldPosition) / height;
    float lightAngle = dot(sunDirection, worldPosition) / height;
    // The Rayleigh and the Mie light each through air of its own scale depth.
    float cameraScaleR = ScaleRayleigh(cameraAngle);
    float lightScaleR = ScaleRayleigh(lightAngle);
    float cameraScaleM = ScaleMie(cameraAngle);
    float lightScaleM = ScaleMie(lightAngle);
    float cameraOffsetR = fStartDepthR * cameraScaleR;
    float cameraOffsetM = fStartDepthM * cameraScaleM;
    float sampleLength = far / 9.0;
    float scaledLength = sampleLength * v3ScaleM.x;
    vec3 sampleRay = ray * sampleLength;
    vec3 samplePoint = start + sampleRay * 0.5;
    vec3 rayleigh = vec3(0.0);
    vec3 mie = vec3(0.0);
    vec3 attenuation = vec3(1.0);
    for (int i = 0; i < 9; ++i)
    {
        float sampleHeight = length(samplePoint);
        float depthR = exp(v3ScaleR.y * (v4RadiusValues.z - sampleHeight));
        float depthM = exp(v3ScaleM.z * (v4RadiusValues.z - sampleHeight));
        float scatterR = depthR * (lightScaleR + cameraScaleR) - cameraOffsetR;
        float scatterM = depthM * (lightScaleM + cameraScaleM) - cameraOffsetM;
        attenuation = exp(-clamp(scatterR, 0.0, 50.0) * v3InvWavelengthK4PI);
        rayleigh += attenuation * depthR * scaledLength;
        mie += exp(-clamp(scatterM, 0.0, 50.0) * v3InvWavelengthK4PI) * depthM * scaledLength;
        samplePoint += sampleRay;
    }
    // Thinner towards the shell's top.
    float fade = clamp((outer - height) / max(outer - v4RadiusValues.z * fStartFadingHeight, 1.0), 0.0, 1.0);
    inScatter = (rayleigh * v3InvWavelengthKrESun + mie * KmESun) * fade;
    extinction = attenuation;
#endif

    ringColour = vec3(0.0);
#ifdef RING
    if (nFogSectors > 0)
    {
        // The sector of the ring about the view axis, counted from the start vector.
        vec3 axis = normalize(camera);
        vec3 first = normalize(v3StartVector - axis * dot(v3StartVector, axis) + vec3(1e-6));
        vec3 here = normalize(worldPosition - axis * dot(worldPosition, axis) + vec3(1e-6));
        float angle = atan(dot(cross(first, here), axis), dot(first, here));
        float turn = fract(-angle / 6.2831853);
        int sector = min(int(turn * float(nFogSectors)), nFogSectors - 1);
        ringColour = fogScatteringColors[sector].rgb;
        float edge = 1.0 - clamp(dot(worldNormal, normalize(toCamera)), 0.0, 1.0);
        fogAmount = max(fogAmount, edge * edge);
    }
#endif

    bumpCoord1 = vec2(0.0);
    bumpCoord2 = vec2(0.0);
    bumpCoord3 = vec2(0.0);
    highlightDirection = sunDirection;
#ifdef WATER
    bumpCoord1 = uv0.xy * bumpTile + bumpDispl1.xy * time;
    bumpCoord2 = uv0.xy * bumpTile * 1.3 + bumpDispl2.xy * time;
    bumpCoord3 = uv0.xy * bumpTile * 0.7 + bumpDispl3.xy * time;
    highlightDirection = normalize(sun_position - worldPosition);
#endif

    fadeAlpha = 1.0;
#ifdef VIEWFADE
    fadeAlpha = PlaneViewFade(alpha_params, worldPosition, camera);
#endif
#ifdef VERTEXALPHA
    fadeAlpha *= colour.a;
#endif
}
