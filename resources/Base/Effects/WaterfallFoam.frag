#version 330

// Foam on falling water: the scene's foam texture ("Diffuse") scrolled down
// with Time and FoamSpeed, scaled by FoamScale, its opacity by FoamOpacity.
// WITH_DEPTH fades it out where it nearly touches what stands behind (the
// depth texture holds eye distances, 0 where nothing does), by BumpScale.
uniform sampler2D diffuseMap;
uniform sampler2D depthMap;

uniform vec3 eyePosition;
uniform vec2 projectionScale;
uniform float Time;
uniform float FoamSpeed;
uniform float BumpScale;
uniform float FoamOpacity;
uniform float FoamScale;

in vec2 uv;
in vec4 projectedPosition;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    vec4 foam = texture(diffuseMap, uv * FoamScale + vec2(0.0, Time * FoamSpeed));
    float alpha = foam.a * FoamOpacity;
#if WITH_DEPTH
    vec2 ndc = projectedPosition.xy / projectedPosition.w;
    float behind = texture(depthMap, vec2(ndc.x, -ndc.y) * projectionScale + 0.5).r;
    if (behind > 0.0)
        alpha *= clamp((behind - length(eyePosition - worldPosition)) * BumpScale * 0.01, 0.0, 1.0);
#endif
    fragColour = vec4(foam.rgb, alpha);
}
